// A flood from the session bus: OpenUri, Volume sets and PlayPause, each at
// 1,000 a second for a minute (ORV_SOAK_SECONDS), the opens naming missing
// files for the first half, and after it one real file in every ten (the
// queue's own entries are not what the resident size is to tell). The player lives through
// it, never shows more than one box, queues every real file once and in
// order, holds no more than 10 MB more at the end than once the flood was
// under way, and answers a click on its window throughout; the times and
// sizes are measured and printed.
#include <gtest/gtest.h>
#include <gio/gio.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/harness.h"
#include "platform/testing/private_bus.h"
#include "platform/testing/scripted_media.h"
#include "platform/testing/temp_tree.h"
#include "player/state/player_state.h"

// Freed memory goes back to use at once, so that the resident size printed
// comes near what the program holds.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }
// What the sanitizer's allocator has handed out and not had back; null
// without a sanitizer.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
constexpr int kRatePerSecond = 1000;
constexpr long kHeldMarginKb = 10 * 1024;

int SoakSeconds() {
    const char* s = std::getenv("ORV_SOAK_SECONDS");
    return s && std::atoi(s) > 1 ? std::atoi(s) : 60;
}

// What the process holds on its heap: memory allocated and not freed,
// whatever the allocator keeps mapped besides (under the flood the
// sanitizers' own bookkeeping grows the resident size by some 10 MB a
// minute while the heap stays within 2 MB).
long HeldKb() {
    if (__sanitizer_get_current_allocated_bytes) return long(__sanitizer_get_current_allocated_bytes() / 1024);
    return long(mallinfo2().uordblks / 1024);
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

std::string Uri(const std::string& native) {
    char* uri = g_filename_to_uri(native.c_str(), nullptr, nullptr);
    std::string s = uri;
    g_free(uri);
    return s;
}

// Calls of one kind, paced at the rate; how long each took to be answered.
struct Sender {
    std::atomic<int> sent = 0;  // read while it runs
    int refused = 0;
    double slowest_ms = 0, total_ms = 0;
    std::thread thread;

    template <class Call>
    void run(int count, Call call) {
        thread = std::thread([this, count, call] {
            orv::testing::BusClient client(false);
            Clock::time_point start = Clock::now();
            for (int i = 0; i < count; ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * i / kRatePerSecond));
                Clock::time_point before = Clock::now();
                if (!call(client, i).empty()) ++refused;
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                slowest_ms = std::max(slowest_ms, ms);
                total_ms += ms;
                ++sent;
            }
        });
    }
};

class HandOffSoak : public ::testing::Test {
protected:
    HandOffSoak() { orv::testing::ScriptedMedia::use(); }

    orv::testing::PrivateBus bus;
    orv::testing::TempTree tree;
    orv::testing::Harness h;
};

TEST_F(HandOffSoak, AFloodOfRequestsLeavesOnePlayerThatAnswersAndQueuesEveryRealFileOnce) {
    ASSERT_TRUE(bus.running());
    const int seconds = SoakSeconds();
    const int count = seconds * kRatePerSecond;
    const int real_from = count / 2;
    constexpr int kRealEvery = 10;
    auto is_real = [&](int i) { return i >= real_from && (i - real_from) % kRealEvery == 0; };
    std::vector<std::string> real;
    for (int i = real_from; i < count; i += kRealEvery) {
        real.push_back("Real/" + std::to_string(i / 100) + "/r" + std::to_string(i) + ".wav");
        tree.file(real.back(), "RIFF\x24\0\0\0WAVEfmt ");
    }
    tree.file("Music/a.wav", "RIFF\x24\0\0\0WAVEfmt ");
    tree.use_as_root("", "Music");
    h.start_winmain({tree.native("Music/a.wav")});
    orv::testing::BusClient client(false);
    ASSERT_TRUE(client.wait_for_name(client.destination));
    HWND main = h.main_window();
    HWND queue_list = h.control(IDC_QUEUE);
    ASSERT_EQ(h.entries(queue_list).size(), 1u);
    // A click where nothing is to be clicked: in the status area.
    const RECT spot = h.call([] { return player.rcNowPlaying; });
    const long rss_before = ResidentKb(), held_before = HeldKb();

    Sender opens, volumes, toggles;
    opens.run(count, [&](orv::testing::BusClient& c, int i) {
        std::string name = is_real(i) ? tree.native(real[size_t((i - real_from) / kRealEvery)])
                                      : tree.native("Gone/g" + std::to_string(i) + ".wav");
        return c.call(kPlayer, "OpenUri", g_variant_new("(s)", Uri(name).c_str()));
    });
    volumes.run(count, [](orv::testing::BusClient& c, int i) {
        return c.set(kPlayer, "Volume", g_variant_new_double(i % 2 ? 0.8 : 0.2));
    });
    toggles.run(count, [](orv::testing::BusClient& c, int) { return c.call(kPlayer, "PlayPause"); });

    // Meanwhile: how many boxes are open, and how long a click takes to be
    // answered; a box open for a second is closed, as a user would.
    size_t most_boxes = 0;
    std::vector<double> clicks;
    Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    Clock::time_point next_dismiss = Clock::now() + std::chrono::seconds(1);
    // The start is taken once the flood is under way: a second on, every
    // sender has been answered (its connection and thread are made) and the
    // first box has been shown.
    Clock::time_point warm = Clock::now() + std::chrono::seconds(1);
    auto warmed = [&] {
        return Clock::now() >= warm && opens.sent > 0 && volumes.sent > 0 && toggles.sent > 0 &&
               h.ask([&] { return !h.shown_boxes().empty(); });
    };
    long rss_start = 0, held_start = 0;
    while (Clock::now() < end && !h.finished()) {
        if (!held_start && warmed()) {
            rss_start = ResidentKb();
            held_start = HeldKb();
        }
        most_boxes = std::max(most_boxes, h.ask([&] { return h.open_boxes().size(); }));
        clicks.push_back(h.answer_click(main, int(spot.left + spot.right) / 2, int(spot.top + spot.bottom) / 2));
        if (clicks.back() > 100)
            std::printf("soak: slow click %.1f ms at %.1f s, %zu boxes open\n", clicks.back(),
                        std::chrono::duration<double>(Clock::now() - (end - std::chrono::seconds(seconds))).count(),
                        h.ask([&] { return h.open_boxes().size(); }));
        if (Clock::now() >= next_dismiss) {
            if (h.ask([&] { return !h.open_boxes().empty(); })) h.dismiss_box();
            next_dismiss = Clock::now() + std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (Sender* s : {&opens, &volumes, &toggles}) s->thread.join();
    // What is still on its way arrives; the boxes left are closed.
    std::vector<std::string> expected{tree.windows("Music/a.wav")};
    for (const std::string& r : real) expected.push_back(tree.windows(r));
    for (int waited = 0; waited < 600 && h.entries(queue_list).size() < expected.size(); ++waited) {
        most_boxes = std::max(most_boxes, h.ask([&] { return h.open_boxes().size(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(h.entries(queue_list).size(), expected.size()) << "the real files did not all arrive within a minute";
    while (h.ask([&] { return !h.open_boxes().empty(); })) {
        h.dismiss_box();
        most_boxes = std::max(most_boxes, h.ask([&] { return h.open_boxes().size(); }));
    }
    const long rss_end = ResidentKb(), held_end = HeldKb();

    std::sort(clicks.begin(), clicks.end());
    std::printf("soak: %d s; sent %d opens, %d volume sets, %d play-pauses\n", seconds, opens.sent.load(),
                volumes.sent.load(), toggles.sent.load());
    for (auto [name, s] : {std::pair{"OpenUri", &opens}, {"Volume", &volumes}, {"PlayPause", &toggles}})
        std::printf("soak: %s answered in %.3f ms on average, %.1f ms at most; %d refused\n", name,
                    s->total_ms / std::max(1, s->sent.load()), s->slowest_ms, s->refused);
    if (!clicks.empty())
        std::printf("soak: a click answered in %.1f ms (median), %.1f ms (99th percentile), %.1f ms at most, of %zu\n",
                    clicks[clicks.size() / 2], clicks[clicks.size() * 99 / 100], clicks.back(), clicks.size());
    std::printf("soak: held %ld kB before the flood, %ld kB once under way, %ld kB at the end; "
                "resident %ld kB, %ld kB, %ld kB; %zu boxes shown, at most %zu open\n",
                held_before, held_start, held_end, rss_before, rss_start, rss_end, h.shown_boxes().size(), most_boxes);

    EXPECT_FALSE(h.finished());
    EXPECT_LE(most_boxes, 1u);
    EXPECT_EQ(opens.refused + volumes.refused + toggles.refused, 0);
    std::vector<std::string> queue = h.entries(queue_list);
    EXPECT_EQ(queue.size(), expected.size());
    auto differ = std::mismatch(queue.begin(), queue.end(), expected.begin(), expected.end());
    EXPECT_TRUE(queue == expected) << "the real files are not queued once each, in order: entry "
                                   << (differ.first - queue.begin()) << " is "
                                   << (differ.first == queue.end() ? "missing" : *differ.first);
    ASSERT_GT(held_start, 0) << "the flood never got under way";
    EXPECT_LE(held_end - held_start, kHeldMarginKb) << "held " << held_start << " kB once under way, " << held_end
                                                    << " kB at the end";
}

}  // namespace
