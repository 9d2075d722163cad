// What the window layer offers from the layers above it: the built-in
// control classes and the menu bar. Each start of a program installs them
// before its first window.
#pragma once

namespace orv {

void install_window_services();

}  // namespace orv
