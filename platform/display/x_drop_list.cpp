/*
 * Reads a drop's names from the X selection itself. x_dropped_names picks out the SelectionNotify
 * that answers with a text/uri-list, read_text fetches the property from the requesting window,
 * and entries splits it. The SDL driver prefers this list to the files SDL reports for the same
 * drop.
 */
#include "platform/display/x_drop_list.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <string_view>

#include "platform/fs/file_uri.h"

namespace orv::display {

namespace {

// The property a selection was converted into, as text.
std::optional<std::string> read_text(Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, hence the division by 4. False leaves the property in place,
    // so reading it here takes nothing from SDL.
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, False, AnyPropertyType, &type, &format, &count,
                           &left, &data) != Success)
        return std::nullopt;
    std::optional<std::string> text;
    // Only at format 8 is count a number of bytes.
    if (data && format == 8) text = std::string(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return text;
}

// The entries of a text/uri-list: one a line, "#" lines are comments.
std::vector<std::string> entries(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        size_t end = list.find_first_of("\r\n");
        std::string_view line = list.substr(0, end);
        // Cuts one character, so "a\r\nb" gives "a", an empty line and "b"; the empty one is
        // skipped below.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        if (line.empty() || line[0] == '#') continue;
        names.push_back(fs::native_from_file_uri(line).value_or(std::string(line)));
    }
    return names;
}

}  // namespace

std::optional<std::vector<std::string>> x_dropped_names(const SDL_SysWMmsg& msg) {
    if (msg.subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& e = msg.msg.x11.event;
    if (e.type != SelectionNotify || e.xselection.property == None) return std::nullopt;
    Display* display = e.xselection.display;
    if (e.xselection.selection != XInternAtom(display, "XdndSelection", True) ||
        e.xselection.target != XInternAtom(display, "text/uri-list", True))
        return std::nullopt;
    std::optional<std::string> list = read_text(display, e.xselection.requestor, e.xselection.property);
    if (!list) return std::nullopt;
    return entries(*list);
}

}  // namespace orv::display
