// The names of an XDND drop as the drag source offered them. SDL hands on
// only the file URIs it takes for local (not "file://localhost/...") and
// drops every other URI unsaid; the list it asked for stays on its window.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::display {

// For the X event that delivers a drop's text/uri-list: each entry, a local
// file URI as its native path, any other URI as given. Nothing for any other event.
std::optional<std::vector<std::string>> x_dropped_names(const SDL_SysWMmsg& msg);

}  // namespace orv::display
