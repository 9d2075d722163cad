#include "player/state/texts.h"

#include <cstring>

// Needs a terminated string in buffer. With size 4 and "ab", one character fits.
void AppendCut(char* buffer, size_t size, const char* text) {
    size_t used = strlen(buffer);
    while (*text && used + 1 < size) buffer[used++] = *text++;
    buffer[used] = '\0';
}
