// Icons and cursors loaded from the program's resources or the platform's stock.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/platform.h"

namespace orv::user {

// The image of an icon handle, or nullptr for a cursor or a bad handle.
const gdi::Surface* icon_image(HICON icon);

}  // namespace orv::user
