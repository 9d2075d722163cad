// The program's start: answer --help, --version or a wrong option on the
// terminal, claim the name of this display's player or hand the files to the
// player that holds it, and pick the SDL display and run the program's WinMain.
#include <algorithm>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/a11y/accessibility_start.h"
#include "platform/bus/bus_module.h"
#include "platform/bus/player_names.h"
#include "platform/bus/session_bus.h"
#include "platform/command_line.h"
#include "platform/display/compose_table.h"
#include "platform/display/driver.h"
#include "platform/gdi/font.h"
#include "platform/mm/engine.h"
#include "platform/terminal_reply.h"
#include "platform/user/module.h"
#include "platform/user/window.h"
#include "platform/window_services.h"

namespace {

// A session bus that does not answer within this delays the start no more.
constexpr int kClaimTimeoutMs = 1000;
// How long a copy waits for the player that holds the name to take the
// next of its files.
constexpr int kHandOffTimeoutMs = 10000;

enum class Claim { Ours, HandedOver, NotTaken, NoBus };

struct ClaimResult {
    Claim claim;
    UINT taken = 0;  // of the files handed over
};

// One player per display: the name of this display's player is this copy's
// before its window shows, or the files go to the copy that holds it.
ClaimResult claim_player_name(const std::vector<char*>& args) {
    const orv::bus::BusCalls* bus = orv::bus::bus_calls();
    std::optional<std::string> address = orv::bus::session_bus_address();
    if (!bus || !address) return {Claim::NoBus};
    BOOL elsewhere = FALSE;
    const std::string name = orv::bus::display_player_name();
    if (void* connection = bus->claim(address->c_str(), name.c_str(), kClaimTimeoutMs, &elsewhere)) {
        orv::bus::keep_claimed_connection(connection);
        return {Claim::Ours};
    }
    if (!elsewhere) return {Claim::NoBus};
    UINT count = UINT(args.size() - 1);
    UINT taken = bus->hand_off(name.c_str(), args.data() + 1, count, kHandOffTimeoutMs);
    return {taken == std::max<UINT>(count, 1) ? Claim::HandedOver : Claim::NotTaken, taken};
}

// Why this copy ends without a window of its own: 0 when the player running took every file.
int handed_over(const ClaimResult& result, size_t count) {
    if (result.claim == Claim::HandedOver) return 0;
    if (result.taken == 0)
        std::fprintf(stderr, "orvelline: the player already running did not answer; --new-window opens another\n");
    else
        std::fprintf(stderr, "orvelline: the player already running took %u of the %zu files; the other %zu were "
                             "not handed over\n", result.taken, count, count - result.taken);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const orv::CommandLine line = orv::parse_command_line(argc, argv);
    if (line.action != orv::CommandLine::Action::Run)
        return orv::reply_on_terminal(line, ORV_VERSION, stdout, stderr);
    orv::bus::keep_libraries_from_starting_a_bus();  // before the first thread
    orv::mm::build_gstreamer_registry_if_missing();  // before the first thread
    orv::display::ComposeTableOff no_compose_table;  // before the first thread
    orv::gdi::Font::prepare_system();                // made while SDL starts
    // The program's arguments without the options, which are the platform's,
    // taken in the folder it starts in before anything changes folder.
    std::vector<std::string> files = line.files;
    for (std::string& file : files) file = orv::from_start_folder(file);
    std::vector<char*> args{argv[0]};
    for (std::string& file : files) args.push_back(file.data());
    // Asking the bus for the name goes on while the display opens.
    std::future<ClaimResult> claim;
    if (!line.new_window && orv::bus::session_bus_address())
        claim = std::async(std::launch::async, [&args] { return claim_player_name(args); });

    if (!files.empty()) orv::mm::prepare_engine_for(files.front());  // while the window is made
    auto driver = orv::display::make_sdl_driver(files.empty());
    ClaimResult claimed = claim.valid() ? claim.get() : ClaimResult{Claim::NoBus};
    if (claimed.claim == Claim::HandedOver || claimed.claim == Claim::NotTaken)
        return handed_over(claimed, files.size());
    if (!driver) {
        std::fprintf(stderr, "orvelline: cannot open the display %s\n", orv::display::sdl_driver_failure().c_str());
        return 1;
    }
    orv::gdi::Font::set_scale(driver->scale());
    if (!orv::gdi::Font::system()->has_face()) {  // joins the thread that made it
        std::fprintf(stderr, "orvelline: no usable font: install fonts-dejavu-core or any font fontconfig lists\n");
        return 1;
    }
    no_compose_table.restore();
    orv::display::use_driver(std::move(driver));
    orv::install_window_services();
    orv::a11y::start_accessibility();

    __argc = int(args.size());
    args.push_back(nullptr);
    __argv = args.data();
    std::string command_line;
    for (const std::string& file : files) {
        if (!command_line.empty()) command_line += ' ';
        command_line += file;
    }
    int code = WinMain(orv::user::module_instance(), nullptr, command_line.data(), SW_SHOWNORMAL);
    orv::a11y::stop_accessibility();
    orv::user::destroy_all_windows();
    orv::display::use_driver(nullptr);
    return code;
}
