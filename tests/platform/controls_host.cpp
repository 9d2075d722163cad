#include "controls_host.h"

#include "platform/user/module.h"

namespace host {

namespace {

LRESULT CALLBACK HostProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    Host& h = host();
    switch (m) {
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        mmi->ptMinTrackSize = mmi->ptMaxTrackSize = POINT{h.options.width, h.options.height};
        return 0;
    }
    case WM_CREATE:
        if (h.options.on_create) h.options.on_create(hwnd);
        return 0;
    case WM_COMMAND: h.commands.push_back({LOWORD(wp), HIWORD(wp), HWND(lp)}); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, m, wp, lp);
    }
}

int run() {
    Host& h = host();
    HINSTANCE inst = orv::user::module_instance();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = inst;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ctlhost";
    RegisterClassExA(&wc);
    h.main = CreateWindowExA(0, "ctlhost", "Host", WS_OVERLAPPED | WS_SYSMENU, 100, 100, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, inst, nullptr);
    if (!h.main) return -1;
    ShowWindow(h.main, SW_SHOWNORMAL);
    UpdateWindow(h.main);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (IsDialogMessageA(h.main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return int(msg.wParam);
}

}  // namespace

Host& host() {
    static Host h;
    return h;
}

void start(orv::testing::Harness& h, Options options) {
    host().options = std::move(options);
    h.start(run);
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
