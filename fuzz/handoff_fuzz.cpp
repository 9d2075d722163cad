// The hand-off path: an argument list (the input split at NUL bytes) read
// as the command line, each argument as a URI asked for over the bus and
// taken back in buffers of any size, and all of them dropped on the running
// player's window as the desktop hands files over: names of files of every
// kind, folders, missing and overlong names, URIs with percent-escapes, and
// bytes that are not UTF-8. At most one box may ever be open.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_dir.h"
#include "platform/modules/dbus/file_uri.h"
#include "platform/modules/dbus/open_requests.h"
#include "platform/command_line.h"
#include "platform/testing/harness.h"
#include "platform/testing/scripted_media.h"
#include "player/menus/menus.h"

namespace {

constexpr size_t kMaxArgs = 600;  // more than one part of a hand-off

void make_tree() {
    namespace fs = std::filesystem;
    const fs::path root = orv::fuzz::scratch_dir();
    for (const char* dir : {"Music/Album", "Mu\xff"}) fs::create_directories(root / dir);
    const std::pair<const char*, std::string> files[] = {
        {"Music/a.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)},
        {"Music/t.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14)},
        {"Music/c.avi", std::string("RIFF\x20\0\0\0AVI LIST", 16)},
        {"Music/notes.txt", "plain text"},
        {"Music/Album/b.wav", "data"},
        {"Music/Album/x.mid", "data"},
        {"Mu\xff/d.wav", "data"},
    };
    for (const auto& [name, bytes] : files) std::ofstream(root / name, std::ios::binary) << bytes;
}

std::unique_ptr<orv::testing::Harness> g_harness;

// The player, started once; it ends at exit before the display it runs on.
orv::testing::Harness& harness() {
    if (!g_harness) {
        orv::testing::ScriptedMedia::use();
        g_harness = std::make_unique<orv::testing::Harness>();
        g_harness->start_winmain();
        std::atexit([] { g_harness.reset(); });
    }
    return *g_harness;
}

std::vector<std::string> split(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() <= kMaxArgs; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    return args;
}

// What the desktop hands over for an argument: URIs and absolute paths as
// they are, other names in the scratch tree.
std::string dropped(const std::string& arg) {
    if (!arg.empty() && (arg[0] == '/' || arg.find(':') != std::string::npos)) return arg;
    return orv::fuzz::scratch_dir() + "/" + arg;
}

void take_back(const std::vector<std::string>& args) {
    orv::bus::OpenRequests requests;
    for (const std::string& arg : args) {
        orv::bus::PathFromUri named = orv::bus::path_from_uri(arg.c_str());
        requests.add(named.path ? *named.path : arg, named.path ? MCO_OPEN : named.refused);
        orv::bus::uri_from_native(dropped(arg).c_str());
    }
    char buffer[300];
    UINT size = 1;
    DWORD refused = 0;
    while (std::optional<orv::bus::OpenRequest> r = requests.take()) {
        orv::bus::copy_request(*r, buffer, size, &refused);
        size = size % sizeof buffer + 1;
    }
}

void one_box_at_most(const orv::testing::Harness& h) {
    if (h.open_boxes().size() > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_tree();
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = split(data, size);
    std::vector<char*> argv{const_cast<char*>("orvelline")};
    for (std::string& a : args) argv.push_back(a.data());
    orv::CommandLine line = orv::parse_command_line(int(argv.size()), argv.data());
    take_back(args);

    orv::testing::Harness& h = harness();
    HWND main = h.main_window();
    std::vector<std::string> files;
    for (const std::string& f : line.files) files.push_back(dropped(f));
    h.drop_files(main, files);
    one_box_at_most(h);
    h.drop_files(main, files);  // onto a queue, or with the box still open
    one_box_at_most(h);
    while (!h.open_boxes().empty()) {
        h.dismiss_box();
        one_box_at_most(h);
    }
    // Back to an idle player with an empty queue of wave files.
    h.call([main] { SelectFileType(main, FT_WAVE); });
    while (!h.open_boxes().empty()) h.dismiss_box();
    return 0;
}
