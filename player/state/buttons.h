// The transport buttons, enabled and disabled together.
#pragma once

#include "platform/platform.h"

// Enables or disables Play, Pause, Skip, Stop and Remove together.
void SetTransportButtons(BOOL play, BOOL pause, BOOL skip, BOOL stop, BOOL remove);
