// The current drive and each drive's current directory. The process's real
// working directory follows the current one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::fs {

char current_drive();
std::string current_directory();              // "C:\home\ann"
std::string current_directory_of(char drive);  // "D:\" until one is made current there

// Makes the directory current on its drive and its drive current.
bool change_directory(std::string_view path);
// Makes a drive current, at its own current directory.
bool change_drive(char drive);

// Native directories made current, the latest first; the one the process
// started in among them.
std::vector<std::string> directories_made_current();

// Back to the state at start: the process's working directory, nothing
// else made current yet. For tests that change the drive setup.
void reset_current_directories();

}  // namespace orv::fs
