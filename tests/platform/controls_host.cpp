/*
 * Starts the probe program for the control tests, notes its WM_COMMAND messages in the one static
 * Host, and creates the child controls. Host::main is assigned only after probe::start() has
 * returned, so creation code must use the window it is handed.
 */
#include "controls_host.h"

#include "test_program.h"

namespace host {

Host& host() {
    static Host h;
    return h;
}

void start(orv::testing::Harness& h, Options options) {
    host().options = options;
    probe::Options probe_options;
    probe_options.width = options.width;
    probe_options.height = options.height;
    probe_options.dialog_keys = true;
    probe_options.on_create = options.on_create;
    probe_options.handle = [](HWND, UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
        // Returning false leaves the message to the probe.
        if (m != WM_COMMAND) return false;
        // WM_COMMAND carries the id in the low word of wParam and the code in the high word.
        host().commands.push_back({LOWORD(wp), HIWORD(wp), HWND(lp)});
        result = 0;
        return true;
    };
    probe::start(h, std::move(probe_options));
    host().main = probe::program().main;
}

HWND button(HWND parent, const char* text, int id, RECT r, DWORD style) {
    return CreateWindowExA(0, "button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent, HMENU(INT_PTR(id)), nullptr, nullptr);
}

HWND listbox(HWND parent, int id, RECT r, DWORD style, DWORD ex_style) {
    return CreateWindowExA(ex_style, "listbox", nullptr, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent, HMENU(INT_PTR(id)), nullptr, nullptr);
}

}  // namespace host
