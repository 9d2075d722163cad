// What the window layer offers from the layers above it: the built-in
// control classes, the menu bar, and the media engine made ready for the
// list of files to be played. Each start of a program installs them before
// its first window.
#pragma once

namespace orv {

void install_window_services();

}  // namespace orv
