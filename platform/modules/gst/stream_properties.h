// What the sound server shows of the program's streams: the application's
// name and icon, and the stream's media role.
#pragma once

#include <gst/gst.h>

namespace orv::mm {

// Media roles as the sound servers name them.
inline constexpr const char* kMusicRole = "music";
inline constexpr const char* kVideoRole = "video";

// Labels every element of `sink` that opens a sound server's stream
// (pulsesink, pipewiresink: a "stream-properties" structure), those it holds
// now and those it makes later, as autoaudiosink does when it opens.
// `media_role` is one of the roles above.
void label_audio_streams(GstElement* sink, const char* media_role);

}  // namespace orv::mm
