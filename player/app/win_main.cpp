/*
 * Registers the window class, creates the main window and runs its message loop until WM_QUIT. The
 * window must exist before the media controls start and the command line's files are opened, since
 * both are given its handle.
 */
#include "player/app/app.h"
#include "player/desktop/desktop.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nShowCmd) {
    player.hInst = hInstance;

    if (!hPrevInstance) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = MainWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = player.hInst;
        wc.hIcon = LoadIconA(player.hInst, "Icon");
        wc.hIconSm = LoadIconA(player.hInst, "Icon");
        wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
        // A system colour index stands in for a brush only when raised by one.
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszMenuName = "orvelline_Menu";
        wc.lpszClassName = "orvelline";
        RegisterClassExA(&wc);
    }

    HWND hwnd = CreateWindowExA(0, "orvelline", szAppName,
                                WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, 100, 100,
                                CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, player.hInst, NULL);
    ShowWindow(hwnd, nShowCmd);
    UpdateWindow(hwnd);
    StartMediaControls(hwnd);  // once the window is drawn: the bus never delays it
    if (__argc > 1) OpenCommandLine(hwnd, __argc - 1, __argv + 1);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        // Accelerators go first, as IsDialogMessageA would otherwise take keys such as Tab or the
        // arrows for moving between controls.
        if (TranslateAcceleratorA(hwnd, player.hAccel, &msg)) continue;
        if (IsDialogMessageA(hwnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
