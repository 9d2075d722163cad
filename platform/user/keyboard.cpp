// Key messages to character messages.
#include <cstring>

#include "platform/user/input.h"
#include "platform/user/message_queue.h"

namespace {

// The character a key gives on a US layout, or 0.
char key_character(UINT vk, bool shift) {
    // Letter keys have the codes of capital letters: 'A' without shift is moved by 32 to 'a'.
    if (vk >= 'A' && vk <= 'Z') return char(shift ? vk : vk - 'A' + 'a');
    // The digit is the index into the shifted row: '2' gives '@'.
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : char(vk);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_TAB: return '\t';
    case VK_BACK: return 8;
    default: return 0;
    }
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    using namespace orv::user;
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
    UINT vk = UINT(lpMsg->wParam);
    bool ctrl = key_down(VK_CONTROL);
    char c = 0;
    // Ctrl with a letter gives its control code, so Ctrl+C is 3. Ctrl with another key gives no
    // character.
    if (ctrl && vk >= 'A' && vk <= 'Z') {
        c = char(vk - 'A' + 1);
    } else if (!ctrl) {
        c = key_character(vk, key_down(VK_SHIFT));
    }
    if (!c) return FALSE;
    UINT message = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    MSG m = *lpMsg;
    m.message = message;
    m.wParam = WPARAM((unsigned char)c);
    // GetMessageA takes posted messages before input, so the character arrives before the next key
    // message still waiting in the input queue.
    post_message(m);
    return TRUE;
}
