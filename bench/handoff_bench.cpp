// What a large hand-off costs the player that takes it: the built program,
// on a private Xvfb and session bus, is handed the files of a second copy
// started with them. Prints how long the second copy took to hand them all
// over, and the longest wait for the answer to a window manager's ping
// (sent every 20 ms from the copy's start to 3 s after its end).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/xvfb.h"
#include "platform/testing/private_bus.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Starts the program in `dir` with `args`; its output goes nowhere.
pid_t spawn(const std::string& display, const std::string& dir, const std::vector<std::string>& args) {
    // The parent returns at once with the child's pid and must reap it with waitpid, as run()
    // does. The child never returns from here: it becomes the program or ends with status 127.
    pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    setenv("ORVELLINE_AUDIO_SINK", "fakesink sync=true", 1);
    if (chdir(dir.c_str()) != 0) _exit(127);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    // The pointers borrow the strings of `args`, which stay alive until execv replaces the
    // process; execv needs the null entry at the end.
    std::vector<char*> argv{const_cast<char*>(ORV_PLAYER_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The top-level window of process `pid`, or 0.
Window window_of(Display* d, pid_t pid) {
    Atom wm_pid = XInternAtom(d, "_NET_WM_PID", False);
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Only direct children of the root are examined, so a window placed inside another one would
    // not be found.
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        // A length of 1 asks for a single 32-bit item. Xlib hands such items back as unsigned
        // long, whatever the width of long, hence the cast below. A window without the property
        // also gives Success, but with no items.
        if (XGetWindowProperty(d, kids[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = kids[i];
        if (data) XFree(data);
    }
    if (kids) XFree(kids);
    return found;
}

// Pings `w` until `stop`, one ping in flight; the longest wait for an answer, in ms.
double slowest_ping(Display* d, Window w, const std::atomic<bool>& stop) {
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
    // A ping is answered by sending the same message to the root window, and this mask is what
    // brings those answers to this connection.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    double slowest = 0;
    // The stamp is a plain counter that pairs an answer with its ping. `stop` is read only between
    // pings, so a ping still unanswered can delay the return by up to 30 s.
    for (long stamp = 1; !stop; ++stamp) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(ping);
        e.xclient.data.l[1] = stamp;
        e.xclient.data.l[2] = long(w);
        Clock::time_point sent = Clock::now();
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
        for (bool answered = false; !answered && ms_since(sent) < 30000;) {
            while (XPending(d) && !answered) {
                XEvent r;
                XNextEvent(d, &r);
                // The root reports other events too, and a late answer to an earlier ping carries
                // a smaller stamp; both are read and dropped.
                answered = r.type == ClientMessage && Atom(r.xclient.data.l[0]) == ping && r.xclient.data.l[1] == stamp;
            }
            if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A ping given up after 30 s counts as a wait of about 30000 ms. The 1 ms sleep between
        // looks limits the precision of short waits.
        slowest = std::max(slowest, ms_since(sent));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return slowest;
}

// `count` waves in folders of `per_folder`; their paths as a copy is given them.
std::vector<std::string> make_files(const fs::path& dir, int count, int per_folder) {
    fs::path wave = dir / "one.wav";
    // The length 44 is given because the literal holds zero bytes, at which a plain conversion to
    // string would stop.
    std::string data = std::string("RIFF\x24\x7d\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\0\x7d\0\0", 44) +
                       std::string(32000, '\x80');
    std::FILE* f = std::fopen(wave.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        // With 1000 per folder, file 999 goes to Many0 and file 1000 to Many1. The names keep
        // counting across folders.
        fs::path folder = dir / ("Many" + std::to_string(i / per_folder));
        fs::create_directories(folder);
        char name[32];
        std::snprintf(name, sizeof name, "f%05d.wav", i);
        // Hard links let thousands of files share the data of one. Linking throws if the name
        // exists, so `dir` must start without these folders.
        fs::create_hard_link(wave, folder / name);
        files.push_back((folder / name).string());
    }
    return files;
}

void run(const bench::Xvfb& x, int count, int per_folder) {
    fs::path dir = fs::temp_directory_path() / ("orv-handoff-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "Music");
    std::vector<std::string> files = make_files(dir, count, per_folder);
    pid_t player = spawn(x.display(), (dir / "Music").string(), {});
    orv::testing::BusClient client(false);
    Display* d = XOpenDisplay(x.display().c_str());
    Window w = 0;
    // Waits up to 600 x 50 ms, or 30 s, for the window.
    for (int i = 0; i < 600 && !(w = window_of(d, player)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (w && client.wait_for_name(client.destination)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::atomic<bool> stop{false};
        double slowest = 0;
        // The pinger alone uses `d` until it is joined, as the connection is not shared under a
        // lock. `slowest` is likewise read only after the join.
        std::thread pinger([&] { slowest = slowest_ping(d, w, stop); });
        Clock::time_point start = Clock::now();
        pid_t copy = spawn(x.display(), dir.string(), files);
        int status = 0;
        waitpid(copy, &status, 0);
        // This time includes the copy's own start and exit, not just the transfer.
        double handed = ms_since(start);
        // The pings go on after the copy has ended, to catch work the player still does on the
        // files it was handed.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        stop = true;
        pinger.join();
        std::printf("  %5d files, %4d a folder: handed over in %7.0f ms (exit %d), slowest ping %5.0f ms\n", count,
                    per_folder, handed, WIFEXITED(status) ? WEXITSTATUS(status) : -1, slowest);
    } else {
        std::printf("  %5d files: the player did not come up\n", count);
    }
    XCloseDisplay(d);
    kill(player, SIGTERM);
    // The player is reaped before its working folder is deleted. The next run() uses the same
    // path, since the name depends only on this process's pid.
    waitpid(player, nullptr, 0);
    fs::remove_all(dir);
}

}  // namespace

int main() {
    orv::testing::PrivateBus bus;
    bench::Xvfb x;
    if (!bus.running() || !x.start()) {
        std::printf("No private bus or Xvfb could be started\n");
        return 0;
    }
    std::printf("Hand-off to a running player\n");
    run(x, 2000, 2000);
    run(x, 5000, 5000);
    // This one spreads its files over 15 folders, where the two before keep all theirs in one.
    run(x, 15000, 1000);
    return 0;
}
