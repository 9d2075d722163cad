// Registered window classes, the program's and the platform's own.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace orv::user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON small_icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu_name;
};

// Case-insensitive lookup; nullptr when no such class.
const WindowClass* find_class(std::string_view name);

// A class of the platform's own ("button", "listbox", ...), registered by
// the layer that implements it, with the arrow cursor and no instance.
struct BuiltinClass {
    const char* name;
    WNDPROC proc;
    UINT style;
    HBRUSH background;
};
// Does nothing when a class of that name exists.
void register_builtin_class(const BuiltinClass& b);

}  // namespace orv::user
