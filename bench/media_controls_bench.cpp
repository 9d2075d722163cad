// What the desktop media controls cost the window's thread: starting them,
// publishing a state and stopping them, with no session bus and with a
// private one; and how long the bus thread takes to offer the program on the
// bus, which the window does not wait for. Prints medians and 90th
// percentiles over many runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/private_bus.h"

extern const RESOURCEENTRYA g_ResourceTable[] = {{0, nullptr, nullptr, 0}};

namespace {

constexpr int kRuns = 200;
const LPCSTR kTypes[] = {"audio/x-wav"};

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point t) { return std::chrono::duration<double, std::micro>(Clock::now() - t).count(); }

struct Figures {
    std::vector<double> start, publish, offered, stop;
};

void print(const char* what, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    std::printf("  %-34s median %8.1f us   p90 %8.1f us\n", what, v[v.size() / 2], v[v.size() * 9 / 10]);
}

MEDIACONTROLSTATE state(int i) {
    MEDIACONTROLSTATE s{};
    s.nStatus = MCS_PLAYING;
    s.dwItem = DWORD(i + 1);
    std::strcpy(s.szTitle, "a");
    std::strcpy(s.szPath, "C:\\tmp\\a.wav");
    s.nLevels = 15;
    s.nLevel = 8;
    return s;
}

Figures run(orv::testing::BusClient* client) {
    Figures f;
    HWND window = reinterpret_cast<HWND>(1);  // nothing is asked of it: no request is made
    for (int i = 0; i < kRuns; ++i) {
        auto t = Clock::now();
        MediaControlsStart(window, 0x7000, "Bench", "bench", kTypes, 1);
        f.start.push_back(us_since(t));
        if (client) {
            client->wait_for_name("org.mpris.MediaPlayer2.bench");
            f.offered.push_back(us_since(t));
        }
        MEDIACONTROLSTATE s = state(i);
        t = Clock::now();
        MediaControlsPublish(&s);
        f.publish.push_back(us_since(t));
        t = Clock::now();
        MediaControlsStop();
        f.stop.push_back(us_since(t));
        if (client) client->wait_name_gone("org.mpris.MediaPlayer2.bench");
    }
    return f;
}

void report(const char* title, const Figures& f) {
    std::printf("%s (%d runs)\n", title, kRuns);
    print("start, on the calling thread", f.start);
    print("publish, on the calling thread", f.publish);
    print("stop, on the calling thread", f.stop);
    print("offered on the bus (not waited for)", f.offered);
}

}  // namespace

int main() {
    setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    report("No session bus", run(nullptr));

    orv::testing::PrivateBus bus;
    if (!bus.running()) {
        std::printf("No private bus could be started (dbus-daemon missing?)\n");
        return 0;
    }
    orv::testing::BusClient client;
    report("Private session bus", run(&client));
    return 0;
}
