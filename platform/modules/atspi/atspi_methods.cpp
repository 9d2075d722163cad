// The AT-SPI 2 methods and properties of an accessible object.
#include <climits>
#include <cstring>

#include "platform/modules/atspi/atspi_interfaces.h"
#include "platform/modules/atspi/atspi_paths.h"
#include "platform/modules/atspi/atspi_service.h"
#include "platform/modules/atspi/utf8_text.h"

namespace orv::a11y {

namespace {

using Kind = Node::Kind;

// Coordinate types that a caller may pass. Any other number, 0 included, makes extents_in answer
// in screen coordinates.
constexpr guint32 kCoordsWindow = 1;
constexpr guint32 kCoordsParent = 2;
constexpr guint32 kLayerWidget = 3;
constexpr guint32 kLayerWindow = 7;

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Use this for text that comes from windows: GVariant accepts only valid UTF-8.
GVariant* string_value(const std::string& s) { return g_variant_new_string(valid_utf8(s).c_str()); }

// This completes the call, so a handler must return right after it and not reply again.
void unknown(GDBusMethodInvocation* call) {
    g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.UnknownMethod",
                                               "Not offered by this object");
}

// The value must be a tuple, even for a single result, or null for a method without results. It
// completes the call and takes over a floating value.
void reply(GDBusMethodInvocation* call, GVariant* value) { g_dbus_method_invocation_return_value(call, value); }
void reply_bool(GDBusMethodInvocation* call, bool b) { reply(call, g_variant_new("(b)", gboolean(b))); }

// Reads the first argument, so call it only for methods whose declared input starts with an "i".
// Methods without input have to be handled before it.
int int_arg(GVariant* parameters) {
    gint32 i = 0;
    g_variant_get_child(parameters, 0, "i", &i);
    return i;
}

// Decides which interfaces an object has. on_method uses it to turn calls away and interface_names
// to list them, so what is announced and what is answered agree.
bool offers(const Node& node, const NodeInfo& info, const char* interface) {
    if (is(interface, kAccessible)) return true;
    if (is(interface, kApplication)) return node.kind == Kind::Application;
    if (is(interface, kComponent)) return node.kind != Kind::Application;
    if (is(interface, kAction)) return !info.actions.empty();
    if (is(interface, kSelection)) return info.selection;
    if (is(interface, kValue)) return info.has_value;
    if (is(interface, kText)) return info.has_text;
    return false;
}

GVariant* interface_names(const Node& node, const NodeInfo& info) {
    GVariantBuilder names;
    g_variant_builder_init(&names, G_VARIANT_TYPE("as"));
    for (const char* i : {kAccessible, kApplication, kComponent, kAction, kSelection, kValue, kText})
        if (offers(node, info, i)) g_variant_builder_add(&names, "s", i);
    return g_variant_builder_end(&names);
}

// Splits the 64 state bits into two 32-bit words, low word first. With only bit 33 set, the words
// are 0 and 2.
GVariant* state_set(States states) {
    const guint32 words[2] = {guint32(states), guint32(states >> 32)};
    return g_variant_new("(@au)", g_variant_new_fixed_array(G_VARIANT_TYPE_UINT32, words, 2, sizeof(guint32)));
}

}  // namespace

// Runs each call through the same steps: path to node, node to a fresh description, a check that
// the node offers the interface, then the handler for that interface. Nothing is kept between
// calls, so a handler works with the state found at this moment. Every route completes the call
// exactly once.
void AtspiService::on_method(const char* path, const char* interface, const char* method, GVariant* parameters,
                             GDBusMethodInvocation* call) {
    std::optional<Node> node = node_of_path(path);
    // Empty both when the path does not parse and when the node can no longer be described; the
    // caller gets the same error for either.
    std::optional<NodeInfo> info = node ? describe(*node) : std::nullopt;
    if (!info) {
        g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.UnknownObject", "Gone");
        return;
    }
    // The handlers rely on this check: text_method, for one, is reached only when has_text is set.
    if (!offers(*node, *info, interface)) return unknown(call);
    if (is(interface, kAccessible)) return accessible_method(*node, *info, method, parameters, call);
    if (is(interface, kComponent)) return component_method(*node, *info, method, parameters, call);
    if (is(interface, kAction)) return action_method(*node, *info, method, parameters, call);
    if (is(interface, kSelection)) return selection_method(*node, *info, method, parameters, call);
    if (is(interface, kText)) return text_method(*info, method, parameters, call);
    if (is(interface, kApplication)) return application_method(method, call);
    // Only Value arrives here. The other offered interfaces have been dispatched, and Value
    // declares properties but no methods.
    unknown(call);
}

void AtspiService::accessible_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                                     GDBusMethodInvocation* call) {
    if (is(method, "GetChildAtIndex")) {
        // Asks for at most one child, starting at the index. An empty result becomes the null
        // reference, not an error.
        std::vector<Node> child = children(node, int_arg(parameters), 1);
        return reply(call, g_variant_new("(@(so))", child.empty() ? null_reference() : reference(child[0])));
    }
    if (is(method, "GetChildren")) {
        GVariantBuilder list;
        g_variant_builder_init(&list, G_VARIANT_TYPE("a(so)"));
        for (const Node& c : children(node, 0, INT_MAX)) g_variant_builder_add_value(&list, reference(c));
        return reply(call, g_variant_new("(a(so))", &list));
    }
    if (is(method, "GetIndexInParent")) return reply(call, g_variant_new("(i)", info.index_in_parent));
    // An empty array carries no element type, so the text spells it out; the trailing comma makes
    // a tuple of one.
    if (is(method, "GetRelationSet")) return reply(call, g_variant_new_parsed("(@a(ua(so)) [],)"));
    if (is(method, "GetRole")) return reply(call, g_variant_new("(u)", guint32(info.role)));
    if (is(method, "GetRoleName") || is(method, "GetLocalizedRoleName"))
        return reply(call, g_variant_new("(s)", role_name(info.role)));
    if (is(method, "GetState")) return reply(call, state_set(info.states));
    if (is(method, "GetAttributes")) return reply(call, g_variant_new_parsed("(@a{ss} {'toolkit': 'Orvelline'},)"));
    if (is(method, "GetApplication")) return reply(call, g_variant_new("(@(so))", reference(Node{})));
    if (is(method, "GetInterfaces")) return reply(call, g_variant_new("(@as)", interface_names(node, info)));
    unknown(call);
}

// Shifts the node's screen rectangle so that it is relative to an origin frame, keeping its size.
// A node spanning 130 to 200 across, in a window whose left edge is at 100, comes out as 30 to
// 100.
RECT AtspiService::extents_in(const Node& node, const NodeInfo& info, guint32 coords) {
    RECT r = info.extents;
    if (coords != kCoordsWindow && coords != kCoordsParent) return r;
    Node frame = coords == kCoordsParent ? info.parent : Node{Kind::Window, node.window, 0, 0};
    if (coords == kCoordsWindow) {
        // Climbs from the node's own window to the one directly below the application, so window
        // coordinates are relative to the top-level window even when windows are nested. If a
        // description fails on the way, the loop ends and the test below falls back to screen
        // coordinates.
        while (std::optional<NodeInfo> up = describe(frame)) {
            if (up->parent.kind == Kind::Application) break;
            frame = up->parent;
        }
    }
    std::optional<NodeInfo> origin = describe(frame);
    // The application is no origin: a top-level window asked for parent coordinates keeps its
    // screen rectangle.
    if (!origin || frame.kind == Kind::Application) return r;
    return RECT{r.left - origin->extents.left, r.top - origin->extents.top, r.right - origin->extents.left,
                r.bottom - origin->extents.top};
}

void AtspiService::component_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                                    GDBusMethodInvocation* call) {
    gint32 x = 0, y = 0;
    guint32 coords = 0;
    if (is(method, "Contains") || is(method, "GetAccessibleAtPoint")) {
        g_variant_get(parameters, "(iiu)", &x, &y, &coords);
        RECT in = extents_in(node, info, coords);
        // Undoes the shift of extents_in to get a screen point. With the node at 130 on screen and
        // at 30 in the caller's system, x = 35 gives 130 + (35 - 30) = 135. For screen coordinates
        // both rectangles are equal and x passes unchanged.
        POINT screen{info.extents.left + (x - in.left), info.extents.top + (y - in.top)};
        // The right and bottom edges are outside: a node from 130 to 200 contains 199 but not 200.
        if (is(method, "Contains"))
            return reply_bool(call, screen.x >= info.extents.left && screen.x < info.extents.right &&
                                        screen.y >= info.extents.top && screen.y < info.extents.bottom);
        std::optional<Node> at = child_at_point(node, screen);
        return reply(call, g_variant_new("(@(so))", at ? reference(*at) : null_reference()));
    }
    if (is(method, "GetExtents") || is(method, "GetPosition")) {
        g_variant_get(parameters, "(u)", &coords);
        RECT r = extents_in(node, info, coords);
        if (is(method, "GetPosition")) return reply(call, g_variant_new("(ii)", gint32(r.left), gint32(r.top)));
        return reply(call, g_variant_new("((iiii))", gint32(r.left), gint32(r.top), gint32(r.right - r.left),
                                         gint32(r.bottom - r.top)));
    }
    // Size does not depend on the coordinate type, so the plain screen rectangle serves from here
    // on.
    const RECT& r = info.extents;
    if (is(method, "GetSize"))
        return reply(call, g_variant_new("(ii)", gint32(r.right - r.left), gint32(r.bottom - r.top)));
    // A node directly under the application is a top-level window; everything deeper counts as a
    // widget.
    if (is(method, "GetLayer"))
        return reply(call, g_variant_new("(u)", info.parent.kind == Kind::Application ? kLayerWindow : kLayerWidget));
    if (is(method, "GetMDIZOrder")) return reply(call, g_variant_new("(n)", gint16(0)));
    if (is(method, "GrabFocus")) return reply_bool(call, grab_focus(node));
    if (is(method, "GetAlpha")) return reply(call, g_variant_new("(d)", 1.0));
    unknown(call);
}

void AtspiService::action_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                                 GDBusMethodInvocation* call) {
    if (is(method, "GetActions")) {
        GVariantBuilder list;
        g_variant_builder_init(&list, G_VARIANT_TYPE("a(sss)"));
        // Only action 0 carries the key binding, the same rule GetKeyBinding follows below. The
        // builder copies the strings, so the temporary may die at the end of the statement.
        for (size_t i = 0; i < info.actions.size(); ++i)
            g_variant_builder_add(&list, "(sss)", info.actions[i].c_str(), "",
                                  i == 0 ? valid_utf8(info.key_binding).c_str() : "");
        return reply(call, g_variant_new("(a(sss))", &list));
    }
    // GetActions has no input and is already answered; each remaining method of this interface
    // takes an index first.
    const int i = int_arg(parameters);
    const bool valid = i >= 0 && size_t(i) < info.actions.size();
    // The range test comes first, so do_action is not called with an index outside the list.
    if (is(method, "DoAction")) return reply_bool(call, valid && do_action(node, i));
    // Stays empty for an index out of range, for GetDescription, and for the key binding of any
    // action but 0. The caller then gets an empty string, not an error.
    std::string text;
    if (valid && (is(method, "GetName") || is(method, "GetLocalizedName"))) text = info.actions[size_t(i)];
    if (valid && i == 0 && is(method, "GetKeyBinding")) text = info.key_binding;
    reply(call, g_variant_new("(@s)", string_value(text)));
}

// Works with a single selection: selected_child is one index, and a negative value means nothing
// is selected.
void AtspiService::selection_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                                    GDBusMethodInvocation* call) {
    const int selected = info.selected_child;
    if (is(method, "SelectAll")) return reply_bool(call, false);
    // Clearing an empty selection counts as success without touching the list.
    if (is(method, "ClearSelection")) return reply_bool(call, selected < 0 || select_child(node, selected, false));
    // Read only now, because SelectAll and ClearSelection take no argument.
    const int i = int_arg(parameters);
    // This index counts among the selected children, not among the list's entries. With entry 4
    // selected, 0 returns entry 4 and 1 returns the null reference.
    if (is(method, "GetSelectedChild"))
        return reply(call, g_variant_new("(@(so))", i == 0 && selected >= 0
                                                        ? reference(Node{Kind::ListEntry, node.window, selected, 0})
                                                        : null_reference()));
    if (is(method, "SelectChild")) return reply_bool(call, select_child(node, i, true));
    if (is(method, "DeselectSelectedChild")) return reply_bool(call, i == 0 && select_child(node, selected, false));
    // Without the lower bound, a negative index could equal the negative value that means no
    // selection.
    if (is(method, "IsChildSelected")) return reply_bool(call, i == selected && i >= 0);
    if (is(method, "DeselectChild")) return reply_bool(call, select_child(node, i, false));
    unknown(call);
}

void AtspiService::text_method(const NodeInfo& info, const char* method, GVariant* parameters,
                               GDBusMethodInvocation* call) {
    // Converted once, before anything is measured or cut, so the length and the substrings refer
    // to the same text.
    const std::string text = valid_utf8(info.text);
    const int length = utf8_length(text);
    if (is(method, "GetText")) {
        gint32 start = 0, end = 0;
        g_variant_get(parameters, "(ii)", &start, &end);
        return reply(call, g_variant_new("(@s)", g_variant_new_string(utf8_substring(text, start, end).c_str())));
    }
    if (is(method, "GetCharacterAtOffset")) {
        const int at = int_arg(parameters);
        // An offset that yields no character gives an empty string, which is answered as code
        // point 0.
        const std::string c = utf8_substring(text, at, at + 1);
        return reply(call, g_variant_new("(i)", c.empty() ? 0 : gint32(g_utf8_get_char(c.c_str()))));
    }
    // Offset and granularity are ignored and the whole text is the unit: "Play" is answered as
    // "Play", 0, 4.
    if (is(method, "GetStringAtOffset") || is(method, "GetTextAtOffset"))
        return reply(call, g_variant_new("(sii)", text.c_str(), 0, length));
    if (is(method, "GetNSelections")) return reply(call, g_variant_new("(i)", 0));
    if (is(method, "GetDefaultAttributes")) return reply(call, g_variant_new_parsed("(@a{ss} {},)"));
    // One run without attributes covers the text from 0 to its length.
    if (is(method, "GetAttributeRun")) return reply(call, g_variant_new_parsed("(@a{ss} {}, 0, %i)", length));
    unknown(call);
}

void AtspiService::application_method(const char* method, GDBusMethodInvocation* call) {
    if (is(method, "GetLocale")) return reply(call, g_variant_new("(s)", "C"));
    // Acknowledged with an empty reply; no listener is recorded, and signal broadcasts without
    // consulting a list.
    if (is(method, "RegisterEventListener") || is(method, "DeregisterEventListener")) return reply(call, nullptr);
    if (is(method, "GetApplicationBusAddress")) return reply(call, g_variant_new("(s)", ""));
    unknown(call);
}

// Returns a new value for the property, or null when the object is gone or the property is not
// handled.
GVariant* AtspiService::on_get(const char* path, const char* interface, const char* property) {
    std::optional<Node> node = node_of_path(path);
    std::optional<NodeInfo> info = node ? describe(*node) : std::nullopt;
    if (!info) return nullptr;
    if (is(interface, kAccessible)) {
        if (is(property, "Name")) return string_value(info->name);
        if (is(property, "Description")) return string_value(info->description);
        if (is(property, "Parent")) {
            if (node->kind != Kind::Application) return reference(info->parent);
            // The application's parent is the desktop object, which has its own bus name and path.
            // While that name is empty, the null reference stands in.
            if (desktop_name_.empty()) return null_reference();
            return g_variant_new("(so)", desktop_name_.c_str(), desktop_path_.c_str());
        }
        if (is(property, "ChildCount")) return g_variant_new_int32(info->child_count);
        // Covers the remaining declared properties: Locale, AccessibleId and HelpText.
        return g_variant_new_string("");
    }
    if (is(interface, kApplication)) {
        if (is(property, "ToolkitName")) return g_variant_new_string("Orvelline");
        if (is(property, "Version")) return g_variant_new_string("1.0");
        if (is(property, "AtspiVersion")) return g_variant_new_string("2.1");
        if (is(property, "Id")) return g_variant_new_int32(application_id_);
    }
    if (is(interface, kAction) && is(property, "NActions")) return g_variant_new_int32(int(info->actions.size()));
    if (is(interface, kSelection) && is(property, "NSelectedChildren"))
        return g_variant_new_int32(info->selected_child >= 0 ? 1 : 0);
    if (is(interface, kValue)) {
        const NodeValue& v = info->value;
        if (is(property, "MinimumValue")) return g_variant_new_double(v.minimum);
        if (is(property, "MaximumValue")) return g_variant_new_double(v.maximum);
        if (is(property, "MinimumIncrement")) return g_variant_new_double(v.step);
        if (is(property, "CurrentValue")) return g_variant_new_double(v.current);
        if (is(property, "Text")) return string_value(v.text);
    }
    if (is(interface, kText)) {
        // Counts the same converted text that text_method cuts, so this count fits the offsets
        // used there.
        if (is(property, "CharacterCount")) return g_variant_new_int32(utf8_length(valid_utf8(info->text)));
        if (is(property, "CaretOffset")) return g_variant_new_int32(0);
    }
    return nullptr;
}

// Accepts the two properties declared readwrite, CurrentValue and Id, and returns false for
// others. The typed getters need a double and an int32, as the XML declares.
bool AtspiService::on_set(const char* path, const char* interface, const char* property, GVariant* value) {
    if (is(interface, kValue) && is(property, "CurrentValue")) {
        std::optional<Node> node = node_of_path(path);
        return node && set_value(*node, g_variant_get_double(value));
    }
    if (!is(interface, kApplication) || !is(property, "Id")) return false;
    // The path plays no part: the service holds one id, which on_get returns.
    application_id_ = g_variant_get_int32(value);
    return true;
}

}  // namespace orv::a11y
