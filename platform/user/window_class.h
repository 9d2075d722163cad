// Registered window classes, the program's and the platform's own.
#pragma once

#include <span>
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

// The platform's own classes ("button", "listbox", ...), listed in
// builtin_classes.cpp and registered before the first lookup.
struct BuiltinClass {
    const char* name;
    WNDPROC proc;
    UINT style;
    HBRUSH background;
};
std::span<const BuiltinClass> builtin_classes();

}  // namespace orv::user
