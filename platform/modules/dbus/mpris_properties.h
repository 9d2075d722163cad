// The values the desktop reads from the media player interfaces, built from
// the program's identity and the state it published last.
#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv::bus {

inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

struct Identity {
    std::string name;           // shown to the user
    std::string desktop_entry;  // the desktop file's base name
    std::vector<std::string> mime_types;
};

// Whether a state shows an item, playing or paused.
bool has_item(const MEDIACONTROLSTATE& state);
// Its position in microseconds; 0 without an item.
gint64 position_us(const MEDIACONTROLSTATE& state);
// The track id of the item it shows, or of no track.
std::string track_id(const MEDIACONTROLSTATE& state);

// Introspection data of both interfaces; owned by the callee.
GDBusNodeInfo* mpris_node_info();

// A floating value, or nullptr for a property the interface lacks.
GVariant* root_property(const Identity& identity, const char* name);
GVariant* player_property(const MEDIACONTROLSTATE& state, const char* name);

// The player properties whose changes are announced, that differ between
// two states (Position changes are never announced).
std::vector<const char*> changed_player_properties(const MEDIACONTROLSTATE& before, const MEDIACONTROLSTATE& after);

}  // namespace orv::bus
