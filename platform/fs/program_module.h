// The program's own shared modules, opened when first needed.
#pragma once

namespace orv::fs {

// Opens `file` beside the executable (the build tree), then where it is
// installed relative to it, then in the installed library folder, and
// returns its `entry` symbol; nullptr when no module with it opens.
void* open_program_module(const char* file, const char* entry);

}  // namespace orv::fs
