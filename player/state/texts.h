// Bounded text helpers for the fixed-size buffers.
#pragma once

#include <cstddef>

// Appends as much of `text` to the string in `buffer` (of `size` bytes) as fits; always terminated.
void AppendCut(char* buffer, size_t size, const char* text);
// Lower-cases the ASCII letters "A" to "Z" of `text` up to its first `stop`
// character, or its end when `stop` is '\0'; every other byte stays.
void LowerAscii(char* text, char stop);
