// GetFullPathNameA: a name made absolute in the program's form, without
// looking at the disk.
#include <cstring>
#include <optional>
#include <string>

#include "platform/fs/path_mapping.h"
#include "platform/platform.h"

namespace {

std::optional<std::string> full_path(std::string_view name) {
    // A leading "/" marks a native path. absolute_path would take it for a separator and look from
    // the root of the current drive.
    if (!name.empty() && name[0] == '/') return orv::fs::to_windows_any_length(name);
    std::optional<orv::fs::WindowsPath> abs = orv::fs::absolute_path(name);
    if (!abs) return std::nullopt;
    return abs->str();
}

}  // namespace

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
    // Cleared first, so that each early return leaves it null.
    if (lpFilePart) *lpFilePart = nullptr;
    if (!lpFileName) return 0;
    std::optional<std::string> path = full_path(lpFileName);
    if (!path) return 0;
    if (!lpBuffer || nBufferLength <= path->size()) return DWORD(path->size() + 1);
    std::memcpy(lpBuffer, path->c_str(), path->size() + 1);
    if (lpFilePart) {
        // The file part is what follows the last backslash: "b.wav" in "C:\a\b.wav", nothing in
        // "C:\".
        char* slash = std::strrchr(lpBuffer, '\\');
        *lpFilePart = slash && slash[1] ? slash + 1 : nullptr;
    }
    return DWORD(path->size());
}
