#include "browse/browse.h"

// Queue editing is still to come.
void AppendQueueEntry(void) {}
void AddAllFiles(HWND) {}
void RemoveQueueEntry(HWND) {}
void ClearQueue(HWND) {}
