// The program's arguments, set by the entry point (or the test harness)
// before WinMain runs.
#include "platform/platform.h"

int __argc = 0;
char** __argv = nullptr;
