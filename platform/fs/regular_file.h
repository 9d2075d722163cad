// Opening a file for reading without blocking on special files: the path is
// opened with O_NONBLOCK and the descriptor itself is checked, so that what
// is checked and what is read are the same file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace orv::fs {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    ~UniqueFd();
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

enum class OpenFailure { None, NotFound, Denied, Directory, NotRegular, TooManyOpen };

struct RegularFile {
    UniqueFd fd;
    OpenFailure failure = OpenFailure::None;
    uint64_t size = 0;
};

// A regular file open for reading, or why there is none. Never blocks on a
// FIFO or a device.
RegularFile open_regular_file(const std::string& native);

// What tells one file from another, and a file from itself once rewritten.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified_s = 0;
    long modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `fd` refers to; nothing when it cannot be read.
std::optional<FileIdentity> identity_of(int fd);

// A path that opens the very file `fd` refers to, for libraries that take a name.
std::string path_of_descriptor(int fd);

}  // namespace orv::fs
