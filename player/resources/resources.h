// Owns: the menu, accelerators, icon, help file, desktop entry, AppStream metainfo and manual page.
// May include: player/state
// The program's resources: menu, accelerators and icon.
#pragma once

#include "platform/platform.h"

extern const ICONTEMPLATEA kIcon;
