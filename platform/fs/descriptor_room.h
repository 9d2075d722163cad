// Whether the process can open files still: the limit of open files, the
// process's or the system's, may be what made an open fail.
#pragma once

namespace orv::fs {

// True when fewer than `wanted` more files can be opened now because too
// many are open (EMFILE or ENFILE).
bool short_of_descriptors(int wanted);

}  // namespace orv::fs
