#include "platform/window_services.h"

#include <cctype>

#include "platform/controls/controls.h"
#include "platform/menus/menu_bar.h"
#include "platform/mm/engine.h"

namespace orv {
namespace {

// The list box that lists full paths: the files to be played.
HWND play_list = nullptr;

bool is_full_path(LPCSTR text) {
    return std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' && (text[2] == '\\' || text[2] == '/');
}

// Its first entry, the file to be played next, is made ready off this
// thread, so that Play only starts; its emptying lets go of what was made
// ready and not taken. Other lists map no media library.
void on_first_entry(HWND list, LPCSTR first) {
    if (first && is_full_path(first)) {
        play_list = list;
        mm::prepare_engine_for(first);
    } else if (list == play_list) {
        mm::release_prepared_engine();
    }
}

}  // namespace

void install_window_services() {
    controls::register_control_classes();
    menus::install_menu_bar();
    controls::watch_lists(on_first_entry);
}

}  // namespace orv
