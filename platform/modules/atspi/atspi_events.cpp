// The changes the windows report, as AT-SPI 2 events.
#include "platform/modules/atspi/atspi_paths.h"
#include "platform/modules/atspi/atspi_service.h"
#include "platform/modules/atspi/utf8_text.h"

namespace orv::a11y {

namespace {

constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";
constexpr const char* kWindowEvents = "org.a11y.atspi.Event.Window";
constexpr const char* kFocusEvents = "org.a11y.atspi.Event.Focus";

// The result becomes the detail string of a StateChanged event. A state without a case here gives
// an empty string, never null, which the "s" in the signal's signature could not take.
const char* state_name(State s) {
    switch (s) {
    case kStateActive: return "active";
    case kStateChecked: return "checked";
    case kStateEnabled: return "enabled";
    case kStateFocused: return "focused";
    case kStateSelected: return "selected";
    case kStateSensitive: return "sensitive";
    case kStateShowing: return "showing";
    case kStateVisible: return "visible";
    default: return "";
    }
}

}  // namespace

// Packs one event into the body that all of them share: a detail string, two integers, a variant
// and a property map. Callers pass data as a freshly made floating value; g_variant_new takes it
// over, so nobody unrefs it.
void AtspiService::signal(const Node& source, const char* interface, const char* member, const char* detail,
                          int detail1, int detail2, GVariant* data) {
    GVariantBuilder properties;
    // The map stays empty. g_variant_new ends the builder itself when it consumes it, so no end or
    // clear call follows.
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    GVariant* args = g_variant_new("(siiva{sv})", detail, detail1, detail2, data, &properties);
    // A null destination broadcasts the signal, and the null error pointer means a failed send
    // goes unreported.
    g_dbus_connection_emit_signal(connection_, nullptr, path_of(source).c_str(), interface, member, args, nullptr);
}

void AtspiService::emit(const Change& c) {
    using K = Change::Kind;
    switch (c.kind) {
    case K::Focus: signal(c.node, kFocusEvents, "Focus", "", 0, 0, g_variant_new_int32(0)); break;
    case K::State:
        // The flag travels as detail1: gaining the focus gives "focused", 1, 0.
        signal(c.node, kObjectEvents, "StateChanged", state_name(c.state), c.on, 0, g_variant_new_int32(0));
        break;
    case K::Name:
        // GVariant strings must be valid UTF-8, hence the conversion before packing.
        signal(c.node, kObjectEvents, "PropertyChange", "accessible-name", 0, 0,
               g_variant_new_string(valid_utf8(c.text).c_str()));
        break;
    case K::Value:
        // The number sent is a constant 0; the current value is read through the Value interface.
        signal(c.node, kObjectEvents, "PropertyChange", "accessible-value", 0, 0, g_variant_new_int32(0));
        break;
    case K::ChildAdded: signal(c.node, kObjectEvents, "ChildrenChanged", "add", c.index, 0, reference(c.child)); break;
    case K::ChildRemoved:
        signal(c.node, kObjectEvents, "ChildrenChanged", "remove", c.index, 0, reference(c.child));
        break;
    case K::Selection:
        signal(c.node, kObjectEvents, "SelectionChanged", "", 0, 0, g_variant_new_int32(0));
        // Only a selection being made names an entry. The entry's node is rebuilt from the list's
        // window and the index.
        if (c.on)
            signal(c.node, kObjectEvents, "ActiveDescendantChanged", "", c.index, 0,
                   reference(Node{Node::Kind::ListEntry, c.node.window, c.index, 0}));
        break;
    case K::WindowActivate: signal(c.node, kWindowEvents, "Activate", "", 0, 0, g_variant_new_string("")); break;
    case K::WindowDeactivate: signal(c.node, kWindowEvents, "Deactivate", "", 0, 0, g_variant_new_string("")); break;
    case K::WindowCreate:
        signal(c.node, kWindowEvents, "Create", "", 0, 0, g_variant_new_string(valid_utf8(c.text).c_str()));
        break;
    case K::WindowDestroy:
        signal(c.node, kWindowEvents, "Destroy", "", 0, 0, g_variant_new_string(valid_utf8(c.text).c_str()));
        break;
    }
}

}  // namespace orv::a11y
