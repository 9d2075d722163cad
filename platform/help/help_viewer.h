// Owns: the help file's format, where it is looked up, its layout and the viewer.
// May include: platform/controls platform/user platform/gdi platform/fs platform/display
//
// The help viewer that WinHelpA opens: one top-level window at most.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv::help {

struct HelpViewerInfo {
    HWND window = nullptr;
    std::string file;   // native path of the file shown; empty when none could be shown
    std::string title;
    int top_line = 0;   // first line in view
    int line_count = 0;
    int page = 0;       // lines in view at once
    std::vector<std::string> lines;  // the text of each line, as laid out
};

// The open viewer, if any.
std::optional<HelpViewerInfo> help_viewer();

}  // namespace orv::help
