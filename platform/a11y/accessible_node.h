// Owns: the windows as assistive technology sees them: accessible objects, the answers for them on the window's thread, their changes, and the loading of the AT-SPI module.
// May include: platform/user platform/menus platform/help platform/gdi platform/fs platform/bus
//
// An accessible object as the accessibility face names and describes it.
//
// What the windows show (controls, list entries, painted labels, menus, the
// help, the media values) is named here as accessible objects; controls are
// asked through messages. The module that speaks the accessibility bus calls it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv::a11y {

struct Node {
    enum class Kind : uint8_t { Application, Window, ListEntry, Label, MenuBar, Menu, MenuItem, Progress, Volume };
    Kind kind = Kind::Application;
    HWND window = nullptr;  // the window it is, or the window it lies in
    int index = 0;          // list entry, label, or menu of the bar
    int item = 0;           // item of that menu
    bool operator==(const Node&) const = default;
};

// Roles and states in the numbers of the AT-SPI 2 protocol.
enum Role : uint32_t {
    kRoleAlert = 2,
    kRoleCheckMenuItem = 8,
    kRoleFrame = 23,
    kRoleLabel = 29,
    kRoleList = 31,
    kRoleListItem = 32,
    kRoleMenu = 33,
    kRoleMenuBar = 34,
    kRoleMenuItem = 35,
    kRolePanel = 39,
    kRoleProgressBar = 42,
    kRolePushButton = 43,
    kRoleSeparator = 50,
    kRoleSlider = 51,
    kRoleApplication = 75,
    kRoleDocumentFrame = 82,
};

enum State : uint32_t {
    kStateActive = 1,
    kStateChecked = 4,
    kStateEnabled = 8,
    kStateFocusable = 11,
    kStateFocused = 12,
    kStateHorizontal = 14,
    kStateModal = 16,
    kStateMultiLine = 17,
    kStateSelectable = 22,
    kStateSelected = 23,
    kStateSensitive = 24,
    kStateShowing = 25,
    kStateVisible = 30,
    kStateManagesDescendants = 31,
    kStateIsDefault = 39,
    kStateCheckable = 41,
    kStateHasPopup = 42,
    kStateReadOnly = 43,
};

using States = uint64_t;
inline constexpr States state_bit(State s) { return States(1) << s; }
inline constexpr bool has_state(States set, State s) { return (set & state_bit(s)) != 0; }

struct NodeValue {
    double current = 0, minimum = 0, maximum = 0, step = 1;
    std::string text;
};

struct NodeInfo {
    Role role = kRolePanel;
    std::string name, description;
    States states = 0;
    Node parent;
    int index_in_parent = 0;
    int child_count = 0;
    RECT extents{};  // screen coordinates
    std::vector<std::string> actions;
    std::string key_binding;  // of the first action
    bool selection = false;   // children can be selected
    int selected_child = -1;  // the one selected, -1 for none
    bool has_value = false;
    NodeValue value;
    bool has_text = false;  // name, or what it reads, as text
    std::string text;
};

}  // namespace orv::a11y
