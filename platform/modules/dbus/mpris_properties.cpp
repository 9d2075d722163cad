/*
 * Builds the values that D-Bus clients read from the two media player interfaces, from an identity
 * and a media state passed in, and works out which player properties differ between two states.
 * Nothing is kept between calls. has_item decides whether a state counts as showing a track, and
 * the position, track id, metadata and CanSeek depend on it, so property reads and change
 * announcements agree. The XML declares what the two property functions answer by name, so a
 * property added to one needs adding to the other.
 */
#include "platform/modules/dbus/mpris_properties.h"

#include <cstring>
#include <string>

#include "platform/modules/dbus/file_uri.h"
#include "platform/gdi/utf8.h"

namespace orv::bus {

namespace {

// GDBus checks incoming calls against these signatures, which lets the service unpack arguments
// such as "(x)" without testing their types. Position is marked as sending no change signal, in
// step with changed_player_properties, which leaves it out.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
    <method name="SetPosition">
      <arg direction="in" name="TrackId" type="o"/>
      <arg direction="in" name="Position" type="x"/>
    </method>
    <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="readwrite"/>
    <property name="Position" type="x" access="read">
      <annotation name="org.freedesktop.DBus.Property.EmitsChangedSignal" value="false"/>
    </property>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>)";

constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// The explicit "as" type makes an empty list a valid empty array, as there would be no element to
// infer it from.
GVariant* strings(const std::vector<std::string>& list) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("as"));
    for (const std::string& s : list) g_variant_builder_add(&b, "s", s.c_str());
    return g_variant_builder_end(&b);
}

const char* status_text(int status) {
    switch (status) {
    case MCS_PLAYING: return "Playing";
    case MCS_PAUSED: return "Paused";
    default: return "Stopped";
    }
}

// Without an item the dictionary holds the track id alone, so stale title, path or length fields
// never reach a client.
GVariant* metadata(const MEDIACONTROLSTATE& s) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "mpris:trackid", g_variant_new_object_path(track_id(s).c_str()));
    if (!has_item(s)) return g_variant_builder_end(&b);
    // Milliseconds become microseconds, 215000 giving 215000000. Widening comes first because a
    // 32-bit product would wrap for items longer than about 71 minutes.
    g_variant_builder_add(&b, "{sv}", "mpris:length", g_variant_new_int64(gint64(s.dwLength) * 1000));
    // GVariant strings must be valid UTF-8, so the title is converted before it is wrapped.
    g_variant_builder_add(&b, "{sv}", "xesam:title", g_variant_new_string(gdi::valid_utf8(s.szTitle).c_str()));
    std::string uri = uri_from_path(s.szPath);
    if (!uri.empty()) g_variant_builder_add(&b, "{sv}", "xesam:url", g_variant_new_string(uri.c_str()));
    return g_variant_builder_end(&b);
}

// Level 3 of 4 gives 0.75; the cast keeps the division from truncating to 0, and a state with no
// levels reads as silent instead of dividing by zero.
double volume(const MEDIACONTROLSTATE& s) { return s.nLevels > 0 ? double(s.nLevel) / s.nLevels : 0.0; }

bool same_text(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

bool has_item(const MEDIACONTROLSTATE& s) { return s.nStatus != MCS_STOPPED && s.dwItem != 0; }

gint64 position_us(const MEDIACONTROLSTATE& s) { return has_item(s) ? gint64(s.dwPosition) * 1000 : 0; }

// The service compares SetPosition's track argument with this text, so equal items must give equal
// ids. Item 7 gives a path ending in "/7", and digits are legal in an object path.
std::string track_id(const MEDIACONTROLSTATE& s) {
    return has_item(s) ? "/org/orvelline/track/" + std::to_string(s.dwItem) : kNoTrack;
}

GDBusNodeInfo* mpris_node_info() { return g_dbus_node_info_new_for_xml(kIntrospection, nullptr); }

// A nullptr result becomes the unknown property error in the service's getter.
GVariant* root_property(const Identity& id, const char* name) {
    if (is(name, "CanQuit") || is(name, "CanRaise")) return g_variant_new_boolean(TRUE);
    if (is(name, "HasTrackList")) return g_variant_new_boolean(FALSE);
    if (is(name, "Identity")) return g_variant_new_string(id.name.c_str());
    if (is(name, "DesktopEntry")) return g_variant_new_string(id.desktop_entry.c_str());
    if (is(name, "SupportedUriSchemes")) return strings({"file"});
    if (is(name, "SupportedMimeTypes")) return strings(id.mime_types);
    return nullptr;
}

GVariant* player_property(const MEDIACONTROLSTATE& s, const char* name) {
    if (is(name, "PlaybackStatus")) return g_variant_new_string(status_text(s.nStatus));
    // Equal minimum and maximum tell clients the speed is fixed; the service accepts a write to
    // Rate and ignores it.
    if (is(name, "Rate") || is(name, "MinimumRate") || is(name, "MaximumRate")) return g_variant_new_double(1.0);
    if (is(name, "Metadata")) return metadata(s);
    if (is(name, "Volume")) return g_variant_new_double(volume(s));
    if (is(name, "Position")) return g_variant_new_int64(position_us(s));
    if (is(name, "CanGoNext")) return g_variant_new_boolean(s.fCanGoNext);
    if (is(name, "CanPlay")) return g_variant_new_boolean(s.fCanPlay);
    if (is(name, "CanPause")) return g_variant_new_boolean(s.fCanPause);
    // A stopped state reads as not seekable even if its flag is set, matching the service, which
    // drops seeks without an item.
    if (is(name, "CanSeek")) return g_variant_new_boolean(has_item(s) && s.fCanSeek);
    if (is(name, "CanGoPrevious")) return g_variant_new_boolean(FALSE);
    if (is(name, "CanControl")) return g_variant_new_boolean(TRUE);
    return nullptr;
}

// The names are string literals, so the pointers outlive both states. Each one is passed back to
// player_property to fill the change signal, so it must be a name that function answers.
std::vector<const char*> changed_player_properties(const MEDIACONTROLSTATE& a, const MEDIACONTROLSTATE& b) {
    std::vector<const char*> names;
    if (a.nStatus != b.nStatus) names.push_back("PlaybackStatus");
    // Once both sides agree on having an item, checking b covers a too. Two states without an item
    // compare equal here whatever their leftover fields hold, as both give the same metadata.
    if (has_item(a) != has_item(b) ||
        (has_item(b) && (a.dwItem != b.dwItem || a.dwLength != b.dwLength || !same_text(a.szTitle, b.szTitle) ||
                         !same_text(a.szPath, b.szPath))))
        names.push_back("Metadata");
    // Fractions are compared, not raw levels: going from 2 of 4 to 1 of 2 stays at 0.5 and
    // announces nothing.
    if (volume(a) != volume(b)) names.push_back("Volume");
    if (a.fCanPlay != b.fCanPlay) names.push_back("CanPlay");
    if (a.fCanPause != b.fCanPause) names.push_back("CanPause");
    if (a.fCanGoNext != b.fCanGoNext) names.push_back("CanGoNext");
    if ((has_item(a) && a.fCanSeek) != (has_item(b) && b.fCanSeek)) names.push_back("CanSeek");
    return names;
}

}  // namespace orv::bus
