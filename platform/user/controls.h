// Window procedures of the platform's built-in control classes.
#pragma once

#include "platform/platform.h"

namespace orv::user {

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK listbox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace orv::user
