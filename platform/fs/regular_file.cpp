/*
 * Turns a path into an open descriptor or a reason for refusal, and lets an open file be
 * identified or reopened by name. Kind and size come from fstat on the descriptor, and a refused
 * one is closed before the result is returned, so a failure goes with an empty fd.
 */
#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orv::fs {

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) close(fd_);
}

namespace {

// A path through a non-directory or a name too long counts as absent; running out of descriptors
// is kept apart, and other errors, such as EACCES, become Denied.
OpenFailure failure_of(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG: return OpenFailure::NotFound;
        case EMFILE:
        case ENFILE: return OpenFailure::TooManyOpen;
        default: return OpenFailure::Denied;
    }
}

}  // namespace

RegularFile open_regular_file(const std::string& native) {
    RegularFile out;
    out.fd = UniqueFd(open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!out.fd) {
        out.failure = failure_of(errno);
        return out;
    }
    struct stat st;
    if (fstat(out.fd.get(), &st) != 0) {
        out.failure = OpenFailure::Denied;
    } else if (S_ISDIR(st.st_mode)) {
        out.failure = OpenFailure::Directory;
    } else if (!S_ISREG(st.st_mode)) {
        out.failure = OpenFailure::NotRegular;
    } else {
        out.size = uint64_t(st.st_size);
        return out;
    }
    out.fd = UniqueFd();
    return out;
}

std::optional<FileIdentity> identity_of(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

std::string path_of_descriptor(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace orv::fs
