// _splitpath: drive, directory, base name and extension of a path.
#include <string_view>

#include "platform/platform.h"

namespace {

// Copies at most size - 1 bytes and always ends with a NUL, so `size` must be at least 1. A longer
// part is cut without notice, and a null `buf` means the caller does not want that part.
void put(std::string_view part, char* buf, size_t size) {
    if (!buf) return;
    size_t n = part.size() < size - 1 ? part.size() : size - 1;
    part.copy(buf, n);
    buf[n] = '\0';
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    std::string_view rest = path ? path : "";
    std::string_view d;
    if (rest.size() >= 2 && rest[1] == ':') {
        d = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    // The dot is looked for only after the last separator, so "C:\a.b\c" gives directory "\a.b\",
    // name "c" and no extension.
    size_t slash = rest.find_last_of("\\/");
    std::string_view directory = slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash + 1);
    std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // The extension keeps its dot: "x.tar.gz" splits into "x.tar" and ".gz".
    std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
    put(d, drive, _MAX_DRIVE);
    put(directory, dir, _MAX_DIR);
    put(name.substr(0, name.size() - extension.size()), fname, _MAX_FNAME);
    put(extension, ext, _MAX_EXT);
}
