#include "platform/window_services.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "platform/controls/controls.h"
#include "platform/menus/menu_bar.h"
#include "platform/mm/engine.h"
#include "platform/user/message_queue.h"

namespace orv {
namespace {

// The list box that lists full paths: the files to be played.
HWND play_list = nullptr;

bool is_full_path(LPCSTR text) {
    return std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' && (text[2] == '\\' || text[2] == '/');
}

// The play list's first entry as last changed, and whether the change is
// still to be passed on.
std::optional<std::string> first_to_play;
bool change_posted = false;

void pass_on_first_entry() {
    change_posted = false;
    if (first_to_play)
        mm::prepare_engine_for(*first_to_play);
    else
        mm::release_prepared_engine();
}

// Its first entry, the file to be played next, is made ready off this
// thread, so that Play only starts; its emptying lets go of what was made
// ready and not taken. Other lists map no media library. The change is
// passed on once the handler that made it returns, so that a list emptied
// entry by entry asks once.
void on_first_entry(HWND list, LPCSTR first) {
    if (first && is_full_path(first)) {
        play_list = list;
        first_to_play = first;
    } else if (list == play_list) {
        first_to_play.reset();
    } else {
        return;
    }
    if (!std::exchange(change_posted, true)) user::post_task(pass_on_first_entry);
}

}  // namespace

void install_window_services() {
    controls::register_control_classes();
    menus::install_menu_bar();
    controls::watch_lists(on_first_entry);
}

}  // namespace orv
