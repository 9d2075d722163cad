// What the accessibility face costs the window's thread: filling a list of
// 100,000 entries with no watch and with the change watch on, and the
// answers for the list and for its last entry, which read one entry, not all.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/bench_util.h"
#include "platform/a11y/change_watch.h"
#include "platform/a11y/node_answers.h"
#include "platform/platform.h"
#include "platform/testing/harness.h"

// Fills one list box with no watch and a second, created alike, with count registered, so the two
// times can be compared. The work goes through Harness::call, and program stores the parent window
// that make_list needs in g_main. The second list stays alive after its fill because the node
// queries at the end describe it.
extern const RESOURCEENTRYA g_ResourceTable[] = {{0, nullptr, nullptr, 0}};

namespace {

constexpr int kEntries = 100000;

HWND g_main = nullptr;
size_t g_changes = 0;

// A class background may be a system colour index plus one, which keeps index 0 apart from a null
// brush.
int program() { return bench::run_host_window(g_main, HBRUSH(COLOR_BTNFACE + 1)); }

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void count(void*, const orv::a11y::Change&) { ++g_changes; }

HWND make_list() {
    return CreateWindowExA(WS_EX_STATICEDGE, "listbox", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 14, 32, 126, 160, g_main,
                           HMENU(501), nullptr, nullptr);
}

// Both clock readings happen inside the call, so handing the work over is not timed. Building the
// strings is, equally in both fills.
double fill(orv::testing::Harness& h, HWND list) {
    return h.call([list] {
        auto start = std::chrono::steady_clock::now();
        // Each temporary string lives until its SendMessageA returns, so the pointer stays valid
        // for the call.
        for (int i = 0; i < kEntries; ++i)
            SendMessageA(list, LB_ADDSTRING, 0, LPARAM(("c:\\music\\track " + std::to_string(i) + ".wav").c_str()));
        return seconds_since(start);
    });
}

}  // namespace

int main() {
    orv::testing::Harness h;
    h.start(program);
    // This untimed fill takes the first-use costs, which would otherwise count against the
    // unwatched figure alone.
    HWND warm_up = h.call(make_list);
    fill(h, warm_up);
    h.call([warm_up] { DestroyWindow(warm_up); });
    HWND plain = h.call(make_list);
    const double unwatched = fill(h, plain);
    h.call([plain] { DestroyWindow(plain); });

    h.call([] { orv::a11y::watch_changes(count, nullptr); });
    HWND watched_list = h.call(make_list);
    const double watched = fill(h, watched_list);
    h.run_until_idle();
    const orv::a11y::Node list{orv::a11y::Node::Kind::Window, watched_list, 0, 0};
    // Entries count from zero, so the last of 100,000 is 99,999.
    const orv::a11y::Node last{orv::a11y::Node::Kind::ListEntry, watched_list, kEntries - 1, 0};
    const double answers = h.call([&] {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) {
            orv::a11y::describe_node(list);
            orv::a11y::describe_node(last);
        }
        // Mean seconds for one pair of answers: 0.002 s for 1000 rounds gives 2 us when printed.
        return seconds_since(start) / 1000;
    });
    h.call([] { orv::a11y::watch_changes(nullptr, nullptr); });

    std::printf("fill %d entries: %.4f s unwatched, %.4f s watched (ratio %.2f), %zu changes told\n", kEntries,
                unwatched, watched, watched / unwatched, g_changes);
    std::printf("answer for the list and its last entry: %.1f us\n", answers * 1e6);
    return 0;
}
