// The program's resources: menu, accelerators and icon.
#pragma once

#include "platform/platform.h"

extern const ICONTEMPLATEA kIcon;
