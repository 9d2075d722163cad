// Drives and subdirectories as a list box shows them: "[-c-]", "[..]", "[name]".
#pragma once

#include "platform/platform.h"

namespace orv::user {

// LB_DIR: adds the entries of `spec`'s directory (null or empty: the current
// one) to `list`; the index of the last entry added, or LB_ERR when `spec`
// names no directory.
LRESULT add_directory_listing(HWND list, UINT flags, LPCSTR spec);

}  // namespace orv::user
