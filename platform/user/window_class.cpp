/*
 * Keeps built-in and program window classes in one registry, where the first class to take a name
 * keeps it, whatever the case of later ones.
 */
#include "platform/user/window_class.h"

#include <memory>
#include <vector>

#include "platform/user/text_util.h"

namespace orv::user {

namespace {

// Held by pointer, so what find_class returns stays valid while the vector grows.
std::vector<std::unique_ptr<WindowClass>>& registry() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

}  // namespace

void register_builtin_class(const BuiltinClass& b) {
    if (find_class(b.name)) return;
    auto c = std::make_unique<WindowClass>();
    c->name = b.name;
    c->proc = b.proc;
    c->style = b.style;
    c->background = b.background;
    c->cursor = LoadCursorA(nullptr, IDC_ARROW);
    registry().push_back(std::move(c));
}

const WindowClass* find_class(std::string_view name) {
    for (const auto& c : registry())
        if (equal_ignore_case(c->name, name)) return c.get();
    return nullptr;
}

}  // namespace orv::user

using namespace orv::user;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    // Refuses a wrong structure size, a missing procedure, an integer name or a name already
    // taken.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc || !wc->lpszClassName ||
        IS_INTRESOURCE(wc->lpszClassName) || find_class(wc->lpszClassName))
        return 0;
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->small_icon = wc->hIconSm ? wc->hIconSm : wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    // An integer menu name is not kept, so windows of the class get no default menu.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menu_name = wc->lpszMenuName;
    registry().push_back(std::move(c));
    // Read after the push and counting built-in classes too: the first entry gives 0xC001.
    return ATOM(registry().size() + 0xC000);
}
