// Drives and subdirectories as a list box shows them: "[-c-]", "[..]", "[name]".
#pragma once

#include "platform/platform.h"

namespace orv::controls {

// LB_DIR: adds the entries of `path_spec`'s directory (null or empty: the current
// one) to `list`; the index of the last entry added, or LB_ERR when `path_spec`
// names no directory.
LRESULT add_directory_listing(HWND list, UINT flags, LPCSTR path_spec);

}  // namespace orv::controls
