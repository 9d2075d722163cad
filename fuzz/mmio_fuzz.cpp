// mmio on a file made of the input: the first bytes are a list of seeks and
// reads, the rest is the file.
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_dir.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"

namespace {

// One operation is a byte of flags and a four-byte value, so the list takes at most 40 bytes.
constexpr size_t kOps = 8, kOpSize = 5;
constexpr LONG kMaxRead = 1 << 16;

// Little-endian and signed: F0 FF FF FF gives -16. The top byte is widened to unsigned first,
// since shifting it as an int could overflow.
LONG value_at(const uint8_t* p) { return LONG(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t script = std::min(size, kOps * kOpSize);
    std::string path = orv::fuzz::write_input("input.wav", data + script, size - script);
    std::string element = orv::fs::to_windows(path).value();
    MMIOINFO info{};
    HMMIO h = mmioOpenA(element.data(), &info, MMIO_READ);
    if (!h) return 0;
    for (size_t at = 0; at + kOpSize <= script; at += kOpSize) {
        const uint8_t op = data[at];
        const LONG value = value_at(data + at + 1);
        if (op & 1) {
            // Bits 1 and 2 are the origin: 5 gives 2, the end of the file, and 6 or 7 never gets
            // here as an even 6 reads. Origin 3 is none of the standard three.
            mmioSeek(h, value, op >> 1 & 3);
        } else {
            // Negative lengths go through unchanged with an empty buffer; others stay below 65536,
            // so 65546 asks for 10 bytes.
            const LONG want = value < 0 ? value : value % kMaxRead;
            std::vector<char> buffer(size_t(want > 0 ? want : 0));
            mmioRead(h, buffer.data(), want);
        }
    }
    mmioClose(h, 0);
    return 0;
}
