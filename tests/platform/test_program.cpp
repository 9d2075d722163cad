/*
 * Runs a one-window Win32 program whose behaviour a test sets through Options. start stores the
 * options and hands run to the harness; run registers the class, creates the window and loops
 * until the quit message. The window procedure logs a message in the shared static Program before
 * acting on it, so tests can read the log afterwards. Top-level windows pass through the test's
 * hook and then the defaults here, while children go straight to DefWindowProcA.
 */
#include "test_program.h"

#include "platform/user/module.h"

namespace probe {

namespace {

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    Program& p = program();
    p.received.push_back({hwnd, m, wp, lp});
    LRESULT result = 0;
    bool top = !(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
    if (!top) return DefWindowProcA(hwnd, m, wp, lp);
    if (p.options.handle && p.options.handle(hwnd, m, wp, lp, result)) return result;
    switch (m) {
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        mmi->ptMinTrackSize = mmi->ptMaxTrackSize = POINT{p.options.width, p.options.height};
        return 0;
    }
    case WM_CREATE:
        p.created = true;
        if (p.options.on_create) p.options.on_create(hwnd);
        // Returning -1 makes CreateWindowExA give back null, and run then ends with -1 before it
        // reaches the loop.
        return p.options.refuse_create ? -1 : 0;
    case WM_DESTROY: PostQuitMessage(7); return 0;
    default: return DefWindowProcA(hwnd, m, wp, lp);
    }
}

}  // namespace

Program& program() {
    static Program p;
    return p;
}

// The window is compared when this is called, so messages from creation count once run has
// assigned main, and none match while it is null.
std::vector<Received> Program::of(UINT message) const {
    std::vector<Received> out;
    for (const Received& r : received)
        if (r.message == message && r.hwnd == main) out.push_back(r);
    return out;
}

size_t Program::index_of(UINT message) const {
    for (size_t i = 0; i < received.size(); ++i)
        if (received[i].message == message) return i;
    return size_t(-1);
}

int run() {
    Program& p = program();
    HINSTANCE inst = orv::user::module_instance();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = inst;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "probe";
    wc.lpszMenuName = p.options.menu;
    wc.hIcon = LoadIconA(inst, "TestIcon");
    RegisterClassExA(&wc);
    p.main = CreateWindowExA(0, "probe", "Probe", WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME, 100, 100,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, inst, nullptr);
    if (!p.main) return -1;
    if (p.options.accel) p.accel = LoadAcceleratorsA(inst, p.options.accel);
    ShowWindow(p.main, SW_SHOWNORMAL);
    UpdateWindow(p.main);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        ++p.loop_turns;
        if (TranslateAcceleratorA(p.main, p.accel, &msg)) continue;
        if (p.options.dialog_keys && IsDialogMessageA(p.main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return int(msg.wParam);
}

void start(orv::testing::Harness& h, Options options) {
    program().options = std::move(options);
    h.start(run);
}

}  // namespace probe
