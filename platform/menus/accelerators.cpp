// Accelerator tables: keys that send commands to a window.
#include <memory>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

// The handle given to callers is this object's own address, so it must not move while the handle
// is in use.
struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

// Each table sits behind its own unique_ptr, so the list can grow and reallocate without changing
// handles already given out.
std::vector<std::unique_ptr<HACCEL__>>& tables() {
    static std::vector<std::unique_ptr<HACCEL__>> list;
    return list;
}

// Compares addresses only and does not read through `h`, so a null or unknown handle just gives
// nullptr.
HACCEL__* lookup_table(HACCEL h) {
    for (const auto& t : tables())
        if (t.get() == h) return t.get();
    return nullptr;
}

bool modifiers_match(const ACCEL& a) {
    using orv::user::key_down;
    // All three modifiers must agree exactly: an entry for Ctrl+S does not match while Shift is
    // held too.
    return bool(a.fVirt & FSHIFT) == key_down(VK_SHIFT) && bool(a.fVirt & FCONTROL) == key_down(VK_CONTROL) &&
           bool(a.fVirt & FALT) == key_down(VK_MENU);
}

bool matches(const ACCEL& a, const MSG& m) {
    bool virt = a.fVirt & FVIRTKEY;
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return virt && a.key == m.wParam && modifiers_match(a);
    // Shift and Ctrl are not tested for character entries; FALT alone decides between WM_CHAR and
    // WM_SYSCHAR.
    case WM_CHAR: return !virt && a.key == m.wParam && !(a.fVirt & FALT);
    case WM_SYSCHAR: return !virt && a.key == m.wParam && (a.fVirt & FALT);
    default: return false;
    }
}

// A command whose menu item is greyed is not sent.
bool command_enabled(HWND hwnd, WORD cmd) {
    HMENU__* menu = orv::user::lookup_menu(GetMenu(hwnd));
    HMENU__::Item* item = menu ? orv::user::find_menu_command(menu, cmd) : nullptr;
    // A command with no item in the menu, or a window with no menu, counts as enabled.
    return !item || !(item->flags & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR lpTableName) {
    const RESOURCEENTRYA* e = orv::user::find_resource(RT_ACCELERATOR_TABLE, lpTableName);
    if (!e || !e->data || e->count <= 0) return nullptr;
    auto table = std::make_unique<HACCEL__>();
    const ACCEL* entries = static_cast<const ACCEL*>(e->data);
    table->entries.assign(entries, entries + e->count);
    tables().push_back(std::move(table));
    return tables().back().get();
}

int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    using namespace orv::user;
    HACCEL__* table = lookup_table(hAccTable);
    Window* w = lookup(hWnd);
    if (!table || !w || !lpMsg || GetCapture()) return 0;
    for (const ACCEL& a : table->entries) {
        if (!matches(a, *lpMsg)) continue;
        // The key is used up even when the command is not sent, so a greyed command's shortcut
        // does not reach the window as typing. The 1 in the high word marks the command as coming
        // from an accelerator.
        if (really_enabled(w) && command_enabled(hWnd, a.cmd))
            SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
