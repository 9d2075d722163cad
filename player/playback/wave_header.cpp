#include <cstdio>
#include <cstring>

#include "player/playback/playback.h"

namespace {

// How many chunks are passed over looking for "fmt " before the file counts as unreadable.
const int kMaxChunks = 1024;

struct WaveFormatHeader {
    BYTE bytes[18];
};

WORD Word(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
DWORD Dword(const BYTE* p) { return (DWORD)Word(p) | ((DWORD)Word(p + 2) << 16); }

// Reads the body of the RIFF/WAVE file's "fmt " chunk, wherever it stands,
// into `header` (18 bytes at most; what the file lacks stays 0).
void ReadFormatChunk(HMMIO file, WaveFormatHeader* header) {
    BYTE riff[12];
    if (mmioRead(file, (HPSTR)riff, 12) != 12 || memcmp(riff, "RIFF", 4) != 0 || memcmp(riff + 8, "WAVE", 4) != 0)
        return;
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        BYTE head[8];
        if (mmioRead(file, (HPSTR)head, 8) != 8) return;
        DWORD size = Dword(head + 4);
        if (memcmp(head, "fmt ", 4) == 0) {
            mmioRead(file, (HPSTR)header->bytes, size < 18 ? (LONG)size : 18);
            return;
        }
        DWORD skip = size + (size & 1);
        if (skip > 0x7FFFFFFF || mmioSeek(file, (LONG)skip, SEEK_CUR) == -1) return;
    }
}

}  // namespace

void ReadWaveHeader(void) {
    WaveFormatHeader header;
    memset(&header, 0, sizeof header);
    MMIOINFO info;
    memset(&info, 0, sizeof info);
    HMMIO file = mmioOpenA(player.szFile, &info, MMIO_READ);
    if (file) {
        ReadFormatChunk(file, &header);
        mmioClose(file, 0);
    }
    WORD channels = Word(header.bytes + 2);
    DWORD samplesPerSec = Dword(header.bytes + 4);
    WORD bitsPerSample = Word(header.bytes + 14);
    snprintf(player.szWaveInfo, sizeof player.szWaveInfo,
             "Recorded .wav parameters are...\n\nBits Per Sample:\t%u\nSamples Per Sec:\t%lu\nChannels:\t\t%s",
             (unsigned)bitsPerSample, (unsigned long)samplesPerSec, channels == 1 ? "Mono" : "Stereo");
}
