#pragma once

#include "platform/platform.h"

namespace orv::user {

// The handle the program's entry point receives as its instance.
HINSTANCE module_instance();

}  // namespace orv::user
