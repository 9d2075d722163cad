// A PulseAudio server of the test's own: a null sink in a private folder,
// which this process's clients reach and nothing else (no home directory,
// no session bus, no autospawn), and which the test starts and kills.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/mm/conformance.h"

namespace orv::testing {

class SoundServer {
public:
    // Points this process's sound clients at the server's socket; starts nothing.
    explicit SoundServer(const TempTree& dir) : dir_(dir.native("pulse")) {
        std::filesystem::create_directories(dir_ + "/home");
        std::filesystem::create_directories(dir_ + "/run");
        std::filesystem::permissions(dir_ + "/run", std::filesystem::perms::owner_all);
        std::ofstream(dir_ + "/client.conf") << "autospawn = no\n";
        setenv("HOME", (dir_ + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ + "/home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (dir_ + "/run").c_str(), 1);
        setenv("PULSE_CLIENTCONFIG", (dir_ + "/client.conf").c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + socket()).c_str(), 1);
    }
    ~SoundServer() { kill(); }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    static bool installed() { return have_tool("pulseaudio") && have_tool("pactl") && have_tool("parec"); }

    // Starts the server and waits until it answers.
    bool start() {
        pid_ = start_tool({"pulseaudio", "--daemonize=no", "--system=false", "-n", "--use-pid-file=no",
                           "--exit-idle-time=-1", "--realtime=no", "--high-priority=no",
                           "--log-target=file:" + dir_ + "/server.log", "--load=module-null-sink sink_name=null",
                           "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket()});
        auto answers = [] { return run_tool({"sh", "-c", "pactl info 2>/dev/null"}).has_value(); };
        return pid_ > 0 && eventually(answers, 10000);
    }

    // Ends the server at once, as a crash does.
    void kill() {
        stop_recording();
        end(pid_);
    }

    // Stops the server and lets it go on, as a hung server or a stuck
    // Bluetooth sink: its clients' connections stay open, unanswered.
    void stall() { ::kill(pid_, SIGSTOP); }
    void resume() { ::kill(pid_, SIGCONT); }

    // Records the null sink's monitor as 16-bit mono at 8 kHz into recording().
    bool record() {
        std::filesystem::remove(recording());
        recorder_ = start_tool({"parec", "--device=null.monitor", "--raw", "--format=s16le", "--channels=1",
                                "--rate=8000", "--latency-msec=20", recording()});
        return recorder_ > 0;
    }
    void stop_recording() { end(recorder_); }
    std::string recording() const { return dir_ + "/monitor.raw"; }

    // Whether the recording holds sound: a sample away from silence.
    bool heard() const {
        const std::string s = read_file(recording());
        for (size_t at = 0; at + 1 < s.size(); at += 2)
            if (std::abs(int16_t(get16(s, at))) > 64) return true;
        return false;
    }

private:
    std::string socket() const { return dir_ + "/run/native"; }

    static void end(pid_t& pid) {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = 0;
    }

    std::string dir_;
    pid_t pid_ = 0;
    pid_t recorder_ = 0;
};

}  // namespace orv::testing
