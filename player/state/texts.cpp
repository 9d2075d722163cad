/*
 * Appends and lower-cases in place; with size 4, a buffer holding "ab" takes one more character
 * and the terminator.
 */
#include "player/state/texts.h"

#include <cstring>

void AppendCut(char* buffer, size_t size, const char* text) {
    size_t used = strlen(buffer);
    while (*text && used + 1 < size) buffer[used++] = *text++;
    buffer[used] = '\0';
}

void LowerAscii(char* text, char stop) {
    for (; *text && *text != stop; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = (char)(*text - 'A' + 'a');
}
