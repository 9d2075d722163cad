// What each accessible object is: role, name, states, place and children.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/a11y/media_values.h"
#include "platform/a11y/node_answers.h"
#include "platform/a11y/window_parts.h"
#include "platform/help/help_viewer.h"
#include "platform/menus/menu_layout.h"
#include "platform/user/control_label.h"
#include "platform/user/metrics.h"

namespace orv::a11y {

namespace {

using user::Window;
using Kind = Node::Kind;

// For parts a window paints itself, which have no window flags to ask.
constexpr States kShown = state_bit(kStateVisible) | state_bit(kStateShowing);
constexpr States kUsable = state_bit(kStateEnabled) | state_bit(kStateSensitive);

// Index and item stay zero so that two nodes for one window compare equal, which the search in
// index_in relies on.
Node window_node(const Window* w) { return Node{Kind::Window, w->handle, 0, 0}; }
Node part_node(Kind kind, HWND window, int index = 0, int item = 0) { return Node{kind, window, index, item}; }

Window* top_of(const Node& n) {
    Window* w = user::lookup(n.window);
    return w ? user::top_level_of(w) : nullptr;
}

// A hidden window is left out here though node_exists still accepts it; index_in then answers -1
// for it.
std::vector<Window*> shown_top_levels() {
    std::vector<Window*> shown;
    for (Window* w : user::top_level_windows())
        if (w->visible() && !w->destroying) shown.push_back(w);
    return shown;
}

int list_count(const Window* list) { return int(SendMessageA(list->handle, LB_GETCOUNT, 0, 0)); }

// The length leaves out the closing zero that LB_GETTEXT writes, so the buffer is one longer and
// is cut back afterwards: "abc" needs 4 bytes and ends as 3. A negative length means there is no
// such entry and gives an empty text.
std::string list_text(const Window* list, int index) {
    LRESULT length = SendMessageA(list->handle, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length < 0) return {};
    std::string text(size_t(length) + 1, '\0');
    SendMessageA(list->handle, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
    text.resize(size_t(length));
    return text;
}

// The parts of a top-level window: menu bar, controls, painted text, media values.
std::vector<Node> parts_of(const Window* w) {
    // The order of the pushes is the order of the children that clients see: menu bar, child
    // windows, labels, progress, volume. Index_in_parent and the ranges of node_children both
    // follow it.
    std::vector<Node> parts;
    if (!w->is_child() && menu_bar_of(w)) parts.push_back(part_node(Kind::MenuBar, w->handle));
    for (const Window* c : w->children)
        if (!c->destroying) parts.push_back(window_node(c));
    // A control has no parts beyond its own child windows; what follows belongs to top-level
    // windows.
    if (w->is_child()) return parts;
    // The help's text is given as a whole by describe_top_level, not as labels.
    if (kind_of(w) != WindowKind::Help) {
        const size_t labels = painted_text_of(w->handle).size();
        for (size_t i = 0; i < labels; ++i) parts.push_back(part_node(Kind::Label, w->handle, int(i)));
    }
    if (media_window() == w->handle) {
        parts.push_back(part_node(Kind::Progress, w->handle));
        parts.push_back(part_node(Kind::Volume, w->handle));
    }
    return parts;
}

// The one source of child order for child_count, node_children and index_in, which keeps their
// answers in step. The node must exist: the window and the menu bar are used without a null check.
std::vector<Node> all_children(const Node& n) {
    std::vector<Node> nodes;
    switch (n.kind) {
    case Kind::Application:
        for (const Window* w : shown_top_levels()) nodes.push_back(window_node(w));
        return nodes;
    case Kind::Window: {
        const Window* w = user::lookup(n.window);
        if (kind_of(w) == WindowKind::List) {
            for (int i = 0, count = list_count(w); i < count; ++i)
                nodes.push_back(part_node(Kind::ListEntry, w->handle, i));
            return nodes;
        }
        return parts_of(w);
    }
    case Kind::MenuBar: {
        const user::Menu* bar = menu_bar_of(top_of(n));
        for (size_t i = 0; i < bar->items.size(); ++i) nodes.push_back(part_node(Kind::Menu, n.window, int(i)));
        return nodes;
    }
    case Kind::Menu:
        // A bar entry that is a plain command has no popup and so no children.
        if (const user::Menu* popup = popup_of(top_of(n), n.index))
            for (size_t i = 0; i < popup->items.size(); ++i)
                nodes.push_back(part_node(Kind::MenuItem, n.window, n.index, int(i)));
        return nodes;
    default: return nodes;
    }
}

// The application is its own parent, so a walk upwards has to stop at its kind. Top-level windows
// get a default Node, which is the application.
Node parent_of(const Node& n) {
    switch (n.kind) {
    case Kind::Application: return n;
    case Kind::Window: {
        const Window* w = user::lookup(n.window);
        return w->is_child() ? window_node(w->parent) : Node{};
    }
    case Kind::Menu: return part_node(Kind::MenuBar, n.window);
    case Kind::MenuItem: return part_node(Kind::Menu, n.window, n.index);
    default: return Node{Kind::Window, n.window, 0, 0};
    }
}

std::string without_mnemonic(const std::string& marked) { return user::parse_label(marked).text; }

// A mnemonic of 'p' gives "Alt+P", and none gives an empty string. The cast keeps toupper defined
// for characters above 127.
std::string alt_key(const std::string& marked) {
    char m = user::parse_label(marked).mnemonic;
    return m ? std::string("Alt+") + char(std::toupper((unsigned char)m)) : std::string();
}

std::string painted_lines(const Window* w) {
    std::string lines;
    for (const PaintedText& t : painted_text_of(w->handle)) lines += (lines.empty() ? "" : "\n") + t.text;
    return lines;
}

std::string help_text() {
    std::string text;
    if (std::optional<help::HelpViewerInfo> viewer = help::help_viewer())
        for (const std::string& line : viewer->lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

bool has_focus(const Window* w) { return GetFocus() == w->handle; }

// True when the focus lies in the window itself or in a control inside it; with no focus at all,
// no window is active.
bool is_active(const Window* top) {
    const Window* focus = user::lookup(GetFocus());
    return focus && user::top_level_of(const_cast<Window*>(focus)) == top;
}

// Visible is the window's own flag, while showing asks really_visible, so a window can have the
// first without the second.
States window_states(const Window* w) {
    States s = 0;
    if (user::really_enabled(w)) s |= kUsable;
    if (w->visible()) s |= state_bit(kStateVisible);
    if (user::really_visible(w)) s |= state_bit(kStateShowing);
    if (has_focus(w)) s |= state_bit(kStateFocused);
    return s;
}

RECT window_extents(const Window* w) {
    RECT r{};
    GetWindowRect(w->handle, &r);
    return r;
}

void describe_top_level(const Window* w, NodeInfo& info) {
    info.name = w->text;
    // Assigned, not added to, so this has to come before the states below.
    info.states = window_states(w);
    if (is_active(w)) info.states |= state_bit(kStateActive);
    switch (kind_of(w)) {
    case WindowKind::MessageBox:
        // Its text is read from the labels inside it, and as the alert's own text.
        info.role = kRoleAlert;
        info.states |= state_bit(kStateModal);
        info.has_text = true;
        info.text = painted_lines(w);
        break;
    case WindowKind::Help:
        info.role = kRoleDocumentFrame;
        info.states |= state_bit(kStateReadOnly) | state_bit(kStateMultiLine);
        info.has_text = true;
        info.text = help_text();
        break;
    default: info.role = kRoleFrame; break;
    }
}

void describe_control(const Window* w, NodeInfo& info) {
    info.states = window_states(w);
    switch (kind_of(w)) {
    case WindowKind::Button:
        info.role = kRolePushButton;
        info.name = without_mnemonic(w->text);
        info.states |= state_bit(kStateFocusable);
        // The low four bits of a button's style hold its type, so the rest is masked off before
        // comparing.
        if ((w->style & 0x0F) == BS_DEFPUSHBUTTON) info.states |= state_bit(kStateIsDefault);
        info.actions = {"click"};
        info.key_binding = alt_key(w->text);
        // A button marked with symbols alone, such as ">>", has nothing to read aloud, so the
        // label above it becomes the description. One letter or digit in the name is enough to do
        // without.
        if (std::none_of(info.name.begin(), info.name.end(), [](char c) { return std::isalnum((unsigned char)c); }))
            info.description = label_above(w);
        break;
    case WindowKind::List:
        info.role = kRoleList;
        info.name = label_above(w);
        info.states |= state_bit(kStateFocusable) | state_bit(kStateManagesDescendants);
        info.selection = true;
        // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected; that is also the
        // field's value for none.
        info.selected_child = int(SendMessageA(w->handle, LB_GETCURSEL, 0, 0));
        break;
    default:
        info.role = kRolePanel;
        info.name = w->text;
        break;
    }
}

// An entry is no window, so its states are pieced together: usable as its list is, and focused
// when it is the selected one and the list has the focus.
void describe_list_entry(const Node& n, NodeInfo& info) {
    const Window* list = user::lookup(n.window);
    info.role = kRoleListItem;
    info.name = list_text(list, n.index);
    info.states = state_bit(kStateSelectable) | state_bit(kStateFocusable) | (window_states(list) & kUsable);
    const bool selected = SendMessageA(list->handle, LB_GETCURSEL, 0, 0) == n.index;
    if (selected) info.states |= state_bit(kStateSelected);
    if (selected && has_focus(list)) info.states |= state_bit(kStateFocused);
    info.states |= state_bit(kStateVisible);
    RECT item{};
    const int top = int(SendMessageA(list->handle, LB_GETTOPINDEX, 0, 0));
    // Entries scrolled off above the top are not asked for their rectangle. They keep empty
    // extents and go without the showing state.
    if (n.index >= top && SendMessageA(list->handle, LB_GETITEMRECT, WPARAM(n.index), LPARAM(&item)) != LB_ERR) {
        RECT client = user::client_rect(list);
        // An entry cut by the lower edge still shows: in a client area 100 high, one starting at
        // 96 does and one starting at 112 does not.
        if (item.top < client.bottom && user::really_visible(list)) {
            info.states |= state_bit(kStateShowing);
            info.extents = offset(item, client_on_screen(list));
        }
    }
    info.actions = {"click", "activate"};
}

void describe_label(const Node& n, NodeInfo& info) {
    const Window* top = user::lookup(n.window);
    const PaintedText& t = painted_text_of(n.window)[size_t(n.index)];
    info.role = kRoleLabel;
    info.name = t.text;
    info.states = kShown | kUsable;
    // The text's place is relative to the client area, so the client's screen origin is added:
    // text at 10,20 in a client area at 100,200 starts at 110,220.
    info.extents = offset(RECT{0, 0, t.size.cx, t.size.cy}, offset_point(client_on_screen(top), t.at));
    info.has_text = true;
    info.text = t.text;
}

std::string minutes_seconds(DWORD ms) {
    char text[32];
    // 125000 ms gives "2:05". Part seconds are dropped, and minutes run on past an hour: 3600000
    // ms gives "60:00".
    std::snprintf(text, sizeof text, "%lu:%02lu", (unsigned long)(ms / 60000), (unsigned long)(ms / 1000 % 60));
    return text;
}

void describe_media(const Node& n, NodeInfo& info) {
    const MEDIACONTROLSTATE& m = media_state();
    info.states = kShown | kUsable | state_bit(kStateHorizontal);
    info.has_value = true;
    if (n.kind == Kind::Progress) {
        info.role = kRoleProgressBar;
        info.name = "Progress";
        // The media state counts in milliseconds, the reported value in seconds: 1500 becomes 1.5.
        // A length of zero gives an empty range and its own text, as there is no time to show.
        info.value = NodeValue{m.dwPosition / 1000.0, 0, m.dwLength / 1000.0, 1,
                               m.dwLength ? minutes_seconds(m.dwPosition) + " of " + minutes_seconds(m.dwLength)
                                          : std::string("Nothing playing")};
    } else {
        info.role = kRoleSlider;
        info.name = "Volume";
        // The reported range starts at 1, though set_node_value also takes one step beyond either
        // end.
        info.value = NodeValue{double(m.nLevel), 1, double(m.nLevels), 1,
                               "Volume " + std::to_string(m.nLevel) + " of " + std::to_string(m.nLevels)};
    }
}

void describe_menu(const Node& n, NodeInfo& info) {
    Window* top = top_of(n);
    // The bar lies just above the client area: with the client at y 200 and a bar 20 high, it
    // starts at 180.
    POINT surface = offset_point(client_on_screen(top), POINT{0, -user::menu_bar_height()});
    const user::Menu* bar = menu_bar_of(top);
    info.states = kShown | kUsable;
    // The frame takes its width on both sides: 400 across with a frame of 4 leaves 392 for laying
    // out the bar.
    const int width = int(top->rect.right - top->rect.left) - 2 * user::frame_width();
    if (n.kind == Kind::MenuBar) {
        info.role = kRoleMenuBar;
        info.extents = offset(RECT{0, 0, width, user::menu_bar_height()}, surface);
        return;
    }
    const user::Menu::Item& entry = bar->items[size_t(n.index)];
    info.extents = offset(menus::layout_menu_bar(*bar, width)[size_t(n.index)], surface);
    info.name = menus::split_menu_text(entry.text).text;
    info.key_binding = alt_key(entry.text);
    info.states |= state_bit(kStateSelectable);
    // An entry without a popup is a command of its own, so it gets the click that
    // choose_menu_command carries out; one with a popup gets no action.
    if (entry.popup) {
        info.role = kRoleMenu;
        info.states |= state_bit(kStateHasPopup);
    } else {
        info.role = kRoleMenuItem;
        info.actions = {"click"};
    }
    if (!menus::menu_item_enabled(entry)) info.states &= ~kUsable;
}

void describe_menu_item(const Node& n, NodeInfo& info) {
    const user::Menu* popup = popup_of(top_of(n), n.index);
    const user::Menu::Item& item = popup->items[size_t(n.item)];
    // An unchecked item carries no flag that tells it from a plain one, so a single checked item
    // marks the whole popup as a check group. With the second of three items checked, all three
    // are checkable and that one is checked.
    const bool check_group =
        std::any_of(popup->items.begin(), popup->items.end(), [](const auto& i) { return i.flags & MF_CHECKED; });
    info.role = item.flags & MF_SEPARATOR ? kRoleSeparator : check_group ? kRoleCheckMenuItem : kRoleMenuItem;
    menus::MenuLabel label = menus::split_menu_text(item.text);
    info.name = label.text;
    info.key_binding = label.accel;
    // Showing is left out and the extents stay empty, so node_at_point does not find popup items.
    info.states = state_bit(kStateVisible) | state_bit(kStateSelectable);
    if (menus::menu_item_enabled(item)) info.states |= kUsable;
    if (check_group) info.states |= state_bit(kStateCheckable);
    if (item.flags & MF_CHECKED) info.states |= state_bit(kStateChecked);
    // The same test as in choose_menu_command, so the click is offered just where it would be
    // accepted.
    if (menus::popup_item_choosable(item)) info.actions = {"click"};
}

int index_in(const Node& parent, const Node& n) {
    // Saves building a node for the whole list to find a number the entry already carries.
    if (n.kind == Kind::ListEntry) return n.index;
    std::vector<Node> siblings = all_children(parent);
    auto at = std::find(siblings.begin(), siblings.end(), n);
    return at == siblings.end() ? -1 : int(at - siblings.begin());
}

}  // namespace

// The gate for the other functions: they use the window, menu and indices of a node unchecked, so
// this has to come first, in the same task on the window's thread. A node may have been kept by a
// client long after its window, entry or menu went away.
bool node_exists(const Node& n) {
    if (n.kind == Kind::Application) return true;
    Window* w = user::lookup(n.window);
    if (!w || w->destroying) return false;
    switch (n.kind) {
    case Kind::Window: return true;
    case Kind::ListEntry: return kind_of(w) == WindowKind::List && n.index >= 0 && n.index < list_count(w);
    // The sign is tested before the cast, which would turn -1 into a huge number.
    case Kind::Label: return n.index >= 0 && size_t(n.index) < painted_text_of(n.window).size();
    case Kind::MenuBar: return menu_bar_of(w) != nullptr;
    case Kind::Menu: return menu_bar_of(w) && size_t(n.index) < menu_bar_of(w)->items.size() && n.index >= 0;
    case Kind::MenuItem: {
        const user::Menu* popup = popup_of(w, n.index);
        return popup && n.item >= 0 && size_t(n.item) < popup->items.size();
    }
    case Kind::Progress:
    // Goes false as soon as the media values belong to another window or to none.
    case Kind::Volume: return media_window() == n.window;
    default: return false;
    }
}

NodeInfo describe_node(const Node& n) {
    NodeInfo info;
    switch (n.kind) {
    case Kind::Application:
        info.role = kRoleApplication;
        info.name = program_invocation_short_name;  // as the desktop knows the program
        break;
    case Kind::Window: {
        const Window* w = user::lookup(n.window);
        if (w->is_child())
            describe_control(w, info);
        else
            describe_top_level(w, info);
        info.extents = window_extents(w);
        break;
    }
    case Kind::ListEntry: describe_list_entry(n, info); break;
    case Kind::Label: describe_label(n, info); break;
    case Kind::MenuBar:
    case Kind::Menu: describe_menu(n, info); break;
    case Kind::MenuItem: describe_menu_item(n, info); break;
    case Kind::Progress:
    case Kind::Volume: describe_media(n, info); break;
    }
    // The parent has to be known before the index, which is looked up among that parent's
    // children.
    info.parent = parent_of(n);
    // The application is its own parent and would be searched for among its own windows, so it
    // gets -1 directly.
    info.index_in_parent = n.kind == Kind::Application ? -1 : index_in(info.parent, n);
    info.child_count = child_count(n);
    return info;
}

int child_count(const Node& n) {
    if (n.kind == Kind::Window) {
        const Window* w = user::lookup(n.window);
        // The count is asked of the list directly, without building a node for each entry.
        if (kind_of(w) == WindowKind::List) return list_count(w);
    }
    return int(all_children(n).size());
}

std::vector<Node> node_children(const Node& n, int first, int count) {
    if (first < 0 || count <= 0) return {};
    const int total = child_count(n);
    if (n.kind == Kind::Window && kind_of(user::lookup(n.window)) == WindowKind::List) {
        std::vector<Node> entries;
        // Written as a difference because first + count could overflow for a large count. With 12
        // entries, first 10 and count 5 give entries 10 and 11.
        for (int i = first; i < total && i - first < count; ++i)
            entries.push_back(part_node(Kind::ListEntry, n.window, i));
        return entries;
    }
    std::vector<Node> nodes = all_children(n);
    // Erasing beyond the end would be undefined, so a start past the last child answers empty.
    if (first >= int(nodes.size())) return {};
    nodes.erase(nodes.begin(), nodes.begin() + first);
    if (int(nodes.size()) > count) nodes.resize(size_t(count));
    return nodes;
}

// Among the children that can show: a list's from its top entry on, a page at most.
std::optional<Node> node_at_point(const Node& n, POINT screen) {
    constexpr int kPage = 256;
    const Window* w = n.kind == Kind::Window ? user::lookup(n.window) : nullptr;
    const int first = w && kind_of(w) == WindowKind::List ? int(SendMessageA(w->handle, LB_GETTOPINDEX, 0, 0)) : 0;
    for (const Node& c : node_children(n, first, kPage)) {
        // Children without a place on screen have empty extents, which no point satisfies.
        RECT r = describe_node(c).extents;
        // The right and bottom edges are outside, so neighbours that touch do not both match.
        // Where children overlap, the earlier one wins, for instance a control before a painted
        // label. The search goes one level deep.
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) return c;
    }
    return std::nullopt;
}

}  // namespace orv::a11y
