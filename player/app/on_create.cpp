/*
 * Builds the main window's controls and sets the player's starting state. Positions are multiples
 * of the character size, so cxChar and cyChar must be filled in beforehand, which OnGetMinMaxInfo
 * does. The lists are created first, then filled, and finally given the player's own procedures.
 */
#include <cstring>

#include "player/app/app.h"
#include "player/app/layout.h"
#include "player/browse/browse.h"
#include "player/playback/playback.h"

namespace {

HWND CreateButton(HWND hwnd, const char* text, int id, int x, int y, int width) {
    // For a child window the menu argument carries the control id, which comes back in WM_COMMAND.
    // With cyChar 16 the button is 24 high.
    return CreateWindowExA(0, "button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, width,
                           Trunc(1.5, player.cyChar), hwnd, (HMENU)(INT_PTR)id, player.hInst, NULL);
}

HWND CreateList(HWND hwnd, DWORD style, int id, int x) {
    return CreateWindowExA(WS_EX_STATICEDGE, "listbox", NULL, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | style,
                           x, 2 * player.cyChar, 18 * player.cxChar, 10 * player.cyChar, hwnd,
                           (HMENU)(INT_PTR)id, player.hInst, NULL);
}

void SetRect4(RECT* rc, int left, int top, int right, int bottom) {
    rc->left = left;
    rc->top = top;
    rc->right = right;
    rc->bottom = bottom;
}

}  // namespace

BOOL OnCreate(HWND hwnd) {
    const int cx = player.cxChar, cy = player.cyChar;
    // With cyChar 16 this is 190, cut from 190.4.
    const int row = Trunc(11.9, cy);

    player.hwndPlay = CreateButton(hwnd, "&Play", IDC_PLAY, 2 * cx, row, 8 * cx);
    // Play, Pause, Skip, Stop and Remove start disabled; PlayQueueTop enables Pause, Skip and Stop
    // once an item plays.
    EnableWindow(player.hwndPlay, FALSE);
    player.hwndPause = CreateButton(hwnd, "Pa&use", IDC_PAUSE, 12 * cx, row, 8 * cx);
    EnableWindow(player.hwndPause, FALSE);
    player.hwndSkip = CreateButton(hwnd, "S&kip", IDC_SKIP, 24 * cx, row, 8 * cx);
    EnableWindow(player.hwndSkip, FALSE);
    player.hwndStop = CreateButton(hwnd, "&Stop", IDC_STOP, 36 * cx, row, 8 * cx);
    EnableWindow(player.hwndStop, FALSE);
    player.hwndExit = CreateButton(hwnd, "E&xit", IDC_EXIT, 46 * cx, row, 8 * cx);
    player.hwndAdd = CreateButton(hwnd, ">>", IDC_ADD, 22 * cx, 3 * cy, 5 * cx);
    player.hwndRemove = CreateButton(hwnd, "<<", IDC_REMOVE, 29 * cx, 3 * cy, 5 * cx);
    EnableWindow(player.hwndRemove, FALSE);
    player.hwndAddAll = CreateButton(hwnd, "&Add All >", IDC_ADDALL, 22 * cx, 5 * cy, 12 * cx);
    player.hwndVolDown = CreateButton(hwnd, "<<", IDC_VOLDOWN, 22 * cx, 8 * cy, 5 * cx);
    player.hwndVolUp = CreateButton(hwnd, ">>", IDC_VOLUP, 29 * cx, 8 * cy, 5 * cx);

    // LBS_NOTIFY makes the list report double clicks, which OnCommand relies on. Only the files
    // list is sorted; the queue must keep its playing order.
    player.hwndFiles = CreateList(hwnd, WS_VSCROLL | LBS_SORT | LBS_NOTIFY, IDC_FILES, 2 * cx);
    player.hwndQueue = CreateList(hwnd, WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY, IDC_QUEUE, 36 * cx);

    SetRect4(&player.rcNowPlaying, 14 * cx, 14 * cy, 50 * cx, 16 * cy);

    strcpy(player.szCurrentName, "No file selected");
    strcpy(player.szFile, "No file selected");

    // The starting type has to agree with InitVolume and the checked menu item below.
    player.nFileType = FT_WAVE;

    RefreshBrowser(hwnd);
    // The selection comes after the refresh, as entry 0 exists only once the list has been filled.
    SendMessageA(player.hwndFiles, LB_SETCURSEL, 0, 0);

    SetFocus(player.hwndAdd);

    mciSendStringA("close waveaudio", NULL, 0, NULL);

    InitVolume(hwnd, FT_WAVE);

    int cxBorder = GetSystemMetrics(SM_CXBORDER), cyBorder = GetSystemMetrics(SM_CYBORDER);
    // The marker is centred on 28 * cx. With cx 8, cy 16 and borders of 1 it spans 222 to 226
    // across and 168 to 172 down.
    SetRect4(&player.rcVolMarker, 28 * cx - 2 * cxBorder, Trunc(10.5, cy), 28 * cx + 2 * cxBorder,
             TruncPlus(10.5, cy, 4 * cyBorder));
    SetRect4(&player.rcVolume, Trunc(23.5, cx), Trunc(10.4, cy), Trunc(32.8, cx), Trunc(10.8, cy));
    SetRect4(&player.rcProgress, 13 * cx, Trunc(16.3, cy), Trunc(43.5, cx), Trunc(16.9, cy));
    SetRect4(&player.rcLength, 46 * cx, 16 * cy, 56 * cx, 17 * cy);

    // SetWindowLongA returns the procedure it replaces. It is kept so that the list's own
    // behaviour can still be reached after the replacement.
    player.lpfnFilesProc = (WNDPROC)SetWindowLongA(player.hwndFiles, GWL_WNDPROC, (LONG)FilesListProc);
    player.lpfnQueueProc = (WNDPROC)SetWindowLongA(player.hwndQueue, GWL_WNDPROC, (LONG)QueueListProc);

    player.hAccel = LoadAcceleratorsA(player.hInst, "orvelline_Accel");

    DragAcceptFiles(hwnd, TRUE);

    player.fPlaying = 0;

    player.hMenu = GetMenu(hwnd);
    CheckMenuItem(player.hMenu, IDM_WAVE, MF_CHECKED);

    return TRUE;
}
