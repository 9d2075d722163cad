/*
 * Runs the container check of the requested device kind on an already open file.
 */
#include "platform/mm/file_format.h"

#include <sys/stat.h>

namespace orv::mm {

FormatCheck check_format(const OpenRequest& request) {
    struct stat st;
    // Comes first because st_size, which bounds the source, is a dependable length for regular
    // files.
    if (request.fd < 0 || fstat(request.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {MCIERR_FILE_READ, {}, {}};
    const FileSource src(request.fd, uint64_t(st.st_size));
    switch (request.kind) {
        case DeviceKind::Wave: return check_wave(src);
        case DeviceKind::Midi: return {check_midi(src), {}, {}};
        case DeviceKind::Video: return {check_avi(src), {}, {}};
    }
    return {MCIERR_INTERNAL, {}, {}};
}

}  // namespace orv::mm
