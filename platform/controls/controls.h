// Owns: the controls (button, list box, scroll bar, message box), the canvas they draw with and the directory listing into a list box.
// May include: platform/user platform/gdi platform/fs
//
// The platform's built-in control classes and their window procedures.
#pragma once

#include "platform/platform.h"

namespace orv::controls {

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK listbox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Told of each change of a list box's first entry: its text, null once the
// list box is empty (also when it was emptied already).
using ListWatch = void (*)(HWND list, LPCSTR first);
void watch_lists(ListWatch watch);

// Registers "button" and "listbox"; a second call changes nothing.
void register_control_classes();

}  // namespace orv::controls
