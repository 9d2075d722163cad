// Uncompressed DIB video in AVI, as avidemux hands it over, made playable.
#pragma once

#include <gst/gst.h>


namespace orv::mm {

// When the first video stream of the AVI file `fd` is uncompressed, watches
// `playbin` for its AVI demuxer and mends what the demuxer gives of that
// stream: the pixel aspect ratio it derives from a top-down picture's
// negative height (-1/1, which no converter takes) is made square, 16-bit
// pictures (of a type it leaves unknown) are given their raw caps, and
// 8-bit palettized frames get the file's colour table as the plane that
// carries the palette. The demuxer itself turns bottom-up rows upright.
void bridge_dib_video(GstElement* playbin, int fd);

}  // namespace orv::mm
