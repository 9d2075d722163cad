// The files the desktop asked to open that wait for the window, bounded
// against any caller: past the files kept, a request is kept only as a
// refusal by name, and past the refusals kept only counted.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace orv::bus {

struct OpenRequest {
    std::string text;  // the path, or what names a refused file
    DWORD refused;     // MCO_*
};

class OpenRequests {
public:
    static constexpr size_t kMaxFiles = 10000;
    static constexpr size_t kMaxRefusals = 1000;
    // Past this many files waiting, a request is answered only once the
    // window has taken them below it again.
    static constexpr size_t kAnsweredFiles = 1000;
    // Of any text, this many bytes are kept; a longer path is refused as too long.
    static constexpr size_t kMaxTextBytes = 259;

    enum class Added { Waiting, RefusedByName, Counted };
    // A local file's path (MCO_OPEN) or what names a file refused at the door.
    Added add(std::string text, DWORD refused);
    bool empty() const { return waiting_.empty() && unnamed_ == 0; }
    size_t files() const { return files_; }
    // The oldest request; after the last, the count of those left unnamed.
    std::optional<OpenRequest> take();

private:
    std::deque<OpenRequest> waiting_;
    size_t files_ = 0;     // MCO_OPEN entries waiting
    size_t refusals_ = 0;  // the others
    size_t unnamed_ = 0;
};

// Copies a request's text into a caller's buffer of `size` bytes (at least
// 1), cut to fit it; a path cut so is refused as too long. Returns its length.
UINT copy_request(const OpenRequest& request, LPSTR buffer, UINT size, LPDWORD refused);

}  // namespace orv::bus
