// Placeholder until dialog keyboard handling lands: nothing is handled.
#include "platform/platform.h"

BOOL WINAPI IsDialogMessageA(HWND, LPMSG) { return FALSE; }
