// A video's stream made ahead of its open, on the thread that makes the
// engine ready, for the file to be played next: a device's open of that same
// file (the same device, inode, size and time of change) takes it, so that
// its Play only starts. One is held at a time.
#pragma once

#include <memory>

#include "platform/mm/engine.h"
#include "platform/modules/gst/gst_stream.h"

namespace orv::mm {

// Checks the file as every open does and prerolls its stream, unless the
// one held is of that same file. Any thread but the program's.
void prepare_video(const UpcomingFile& file);

// The stream made for the file the request has open, waited for while it is
// being made; nullptr when there is none, and the one held is let go of when
// it is the same path's, of a file since changed. Program's thread, after the
// request's own check of the file.
std::unique_ptr<PrerolledStream> take_prepared_video(const OpenRequest& request);

// Lets go of the one held, or of the one being made once it is made. Any thread.
void release_prepared_video();

}  // namespace orv::mm
