/*
 * Converts nodes to D-Bus object paths and parses such paths back. A path holds the window handle
 * in decimal, then a letter for the part and its numbers, so no table of live objects is needed.
 * Parsing checks only the form; whether the window still exists is for the caller to find out.
 * Both directions must change together.
 */
#include "platform/modules/atspi/atspi_paths.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace orv::a11y {

namespace {

using Kind = Node::Kind;

struct PartName {
    Kind kind;
    const char* tag;  // after "w<handle>_"
};

// MenuItem has no row because it shares "m" with Menu and differs by a second number.
constexpr PartName kParts[] = {{Kind::ListEntry, "e"}, {Kind::Label, "l"},    {Kind::MenuBar, "b"},
                               {Kind::Menu, "m"},      {Kind::Progress, "p"}, {Kind::Volume, "v"}};

}  // namespace

std::string path_of(const Node& n) {
    if (n.kind == Kind::Application) return kRootPath;
    std::string path = std::string(kAccessiblePrefix) + "/w" + std::to_string(uintptr_t(n.window));
    switch (n.kind) {
    case Kind::Window: return path;
    case Kind::ListEntry: return path + "_e" + std::to_string(n.index);
    case Kind::Label: return path + "_l" + std::to_string(n.index);
    case Kind::MenuBar: return path + "_b";
    case Kind::Menu: return path + "_m" + std::to_string(n.index);
    case Kind::MenuItem: return path + "_m" + std::to_string(n.index) + "_" + std::to_string(n.item);
    case Kind::Progress: return path + "_p";
    case Kind::Volume: return path + "_v";
    default: return kNullPath;
    }
}

std::optional<Node> node_of_element(const std::string& element) {
    if (element == "root") return Node{};
    uintptr_t handle = 0;
    int used = 0;
    // Handle 0 is refused, and %n records where the digits end.
    if (std::sscanf(element.c_str(), "w%" SCNuPTR "%n", &handle, &used) != 1 || handle == 0) return std::nullopt;
    Node n{Kind::Window, HWND(handle), 0, 0};
    const char* rest = element.c_str() + used;
    if (*rest == '\0') return n;
    if (*rest++ != '_') return std::nullopt;
    for (const PartName& p : kParts) {
        if (*rest != p.tag[0]) continue;
        n.kind = p.kind;
        int index = 0, item = 0, more = 0;
        if (p.kind == Kind::MenuBar || p.kind == Kind::Progress || p.kind == Kind::Volume)
            return rest[1] == '\0' ? std::optional(n) : std::nullopt;
        // Each %n overwrites more, leaving the end of the last number read. "2_5" gives got = 2
        // and more = 3; "2x" gives got = 1 and more = 1, so the leftover x fails the test below.
        const int got = std::sscanf(rest + 1, "%d%n_%d%n", &index, &more, &item, &more);
        if (got < 1 || rest[1 + more] != '\0' || index < 0 || item < 0) return std::nullopt;
        n.index = index;
        if (got == 2) {
            // Only a menu may have a second number: "m2_5" is item 5 of menu 2, while "e2_5" is
            // refused.
            if (p.kind != Kind::Menu) return std::nullopt;
            n.kind = Kind::MenuItem;
            n.item = item;
        }
        return n;
    }
    return std::nullopt;
}

std::optional<Node> node_of_path(const char* path) {
    const size_t prefix = std::strlen(kAccessiblePrefix);
    if (!path || std::strncmp(path, kAccessiblePrefix, prefix) != 0 || path[prefix] != '/') return std::nullopt;
    return node_of_element(path + prefix + 1);
}

}  // namespace orv::a11y
