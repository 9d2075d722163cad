// Lookup in the program's resource table.
#pragma once

#include "platform/platform.h"

namespace orv::user {

// The entry of `type` named `name` (a string, matched case-insensitively,
// or an integer resource id as "#123"), or nullptr.
const RESOURCEENTRYA* find_resource(int type, LPCSTR name);

}  // namespace orv::user
