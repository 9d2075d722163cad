/*
 * Finds out by trying: opens /dev/null until the wanted number is held at once, then closes them
 * all.
 */
#include "platform/fs/descriptor_room.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace orv::fs {

bool short_of_descriptors(int wanted) {
    std::vector<int> opened;
    bool short_of = false;
    while (int(opened.size()) < wanted) {
        int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // Any other error is no sign of a shortage.
            short_of = errno == EMFILE || errno == ENFILE;
            break;
        }
        opened.push_back(fd);
    }
    for (int fd : opened) close(fd);
    return short_of;
}

}  // namespace orv::fs
