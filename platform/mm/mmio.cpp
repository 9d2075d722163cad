// mmio: buffered reading of a file named in the program's path form.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include "platform/fs/path_mapping.h"
#include "platform/fs/regular_file.h"
#include "platform/platform.h"

// `position` is where the program reads next, and the buffer is a window on the file that may lie
// elsewhere. Seeking moves only `position`; the next read finds out whether the window still
// covers it.
struct HMMIO__ {
    orv::fs::UniqueFd fd;
    std::vector<char> buffer;  // the bytes of the file from buffer_start on
    off_t buffer_start = 0;
    off_t position = 0;
};

namespace {

constexpr size_t kBufferSize = 8192;

std::set<HMMIO>& open_handles() {
    static std::set<HMMIO> handles;
    return handles;
}

// Looks the pointer up without dereferencing it, so a null or already closed handle yields
// nullptr.
HMMIO__* checked(HMMIO h) { return open_handles().count(h) ? h : nullptr; }

HMMIO fail(LPMMIOINFO info, UINT error) {
    if (info) info->wErrorRet = error;
    return nullptr;
}

// Copies what the buffer holds at the current position.
LONG from_buffer(HMMIO__& f, char* out, LONG want) {
    off_t end = f.buffer_start + off_t(f.buffer.size());
    // Zero means the window does not cover the position, as with a new handle's empty buffer or
    // after a seek outside it; the caller then refills.
    if (f.position < f.buffer_start || f.position >= end) return 0;
    LONG n = LONG(std::min<off_t>(want, end - f.position));
    std::memcpy(out, f.buffer.data() + (f.position - f.buffer_start), size_t(n));
    f.position += n;
    return n;
}

// Refills the buffer at the current position; false on a read error.
bool refill(HMMIO__& f) {
    f.buffer.resize(kBufferSize);
    ssize_t got = pread(f.fd.get(), f.buffer.data(), kBufferSize, f.position);
    // Cut to what was read: at end of file or on an error the buffer is empty, so no stale bytes
    // can be copied.
    f.buffer.resize(got > 0 ? size_t(got) : 0);
    f.buffer_start = f.position;
    return got >= 0;
}

}  // namespace

HMMIO WINAPI mmioOpenA(LPSTR pszFileName, LPMMIOINFO pmmioinfo, DWORD fdwOpen) {
    if (pmmioinfo) pmmioinfo->wErrorRet = 0;
    // Write modes are refused before the path is looked at.
    if (fdwOpen & (MMIO_WRITE | MMIO_READWRITE)) return fail(pmmioinfo, MMIOERR_CANNOTOPEN);
    if (!pszFileName) return fail(pmmioinfo, MMIOERR_FILENOTFOUND);
    auto native = orv::fs::to_native(pszFileName);
    if (!native) return fail(pmmioinfo, MMIOERR_FILENOTFOUND);
    orv::fs::RegularFile file = orv::fs::open_regular_file(*native);
    if (file.failure == orv::fs::OpenFailure::NotFound) return fail(pmmioinfo, MMIOERR_FILENOTFOUND);
    if (!file.fd) return fail(pmmioinfo, MMIOERR_CANNOTOPEN);
    auto* h = new HMMIO__{std::move(file.fd), {}, 0, 0};
    // Only handles in this set pass checked(), so it must be inserted before the program gets it.
    open_handles().insert(h);
    if (pmmioinfo) pmmioinfo->hmmio = h;
    return h;
}

LONG WINAPI mmioSeek(HMMIO hmmio, LONG lOffset, int iOrigin) {
    HMMIO__* f = checked(hmmio);
    if (!f) return -1;
    off_t base = 0;
    if (iOrigin == SEEK_CUR) {
        base = f->position;
    } else if (iOrigin == SEEK_END) {
        struct stat st;
        if (fstat(f->fd.get(), &st) != 0) return -1;
        base = st.st_size;
    } else if (iOrigin != SEEK_SET) {
        return -1;
    }
    off_t target = base + lOffset;
    // The result must fit the LONG returned. A target past the end of the file is accepted, and
    // reading there gives 0 bytes.
    if (target < 0 || target > LONG_MAX) return -1;
    f->position = target;
    return LONG(target);
}

LONG WINAPI mmioRead(HMMIO hmmio, HPSTR pch, LONG cch) {
    HMMIO__* f = checked(hmmio);
    if (!f || cch < 0 || (!pch && cch > 0)) return -1;
    LONG done = 0;
    while (done < cch) {
        // Reading 10000 bytes from 0 of a longer file on a new handle: the first refill gives
        // 8192, the second, at 8192, the other 1808.
        LONG n = from_buffer(*f, pch + done, cch - done);
        if (n == 0) {
            // An error after some bytes were copied returns their count; -1 is for a read that got
            // nothing.
            if (!refill(*f)) return done > 0 ? done : -1;
            n = from_buffer(*f, pch + done, cch - done);
            if (n == 0) break;  // end of file
        }
        done += n;
    }
    return done;
}

MMRESULT WINAPI mmioClose(HMMIO hmmio, UINT) {
    HMMIO__* f = checked(hmmio);
    if (!f) return MMSYSERR_INVALHANDLE;
    open_handles().erase(f);
    delete f;
    return MMSYSERR_NOERROR;
}
