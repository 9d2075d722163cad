// The directory listing of DlgDirListA and LB_DIR. Only drives and
// directories are listed, never plain files. Hidden (dot) directories show
// with DDL_HIDDEN; names holding a backslash never show, since the program's
// path form cannot name them.
#include "platform/controls/directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/drives.h"
#include "platform/fs/path_mapping.h"
#include "platform/fs/wildcard.h"
#include "platform/user/text_util.h"

namespace orv::controls {

using namespace user;
namespace {

// The directory a path path_spec names: itself, or the folder of a wildcard name.
std::optional<fs::ResolvedPath> directory_of(LPCSTR path_spec) {
    std::string path = path_spec && *path_spec ? path_spec : ".";
    size_t cut = path.find_last_of("\\/");
    std::string_view last = cut == std::string::npos ? std::string_view(path) : std::string_view(path).substr(cut + 1);
    // Only a wildcard in the last part is cut off: "C:\docs\*.txt" has 13 characters and loses 5,
    // leaving "C:\docs\". A bare "*.txt" leaves nothing and becomes "." below.
    if (fs::has_wildcard(last)) path.resize(path.size() - last.size());
    if (path.empty()) path.assign(1, '.');
    std::optional<fs::ResolvedPath> r = fs::resolve(path);
    struct stat st;
    // stat follows links, so a link to a directory is accepted, while a path to a plain file gives
    // no result.
    if (!r || stat(r->native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return r;
}

bool is_subdirectory(DIR* d, const dirent* e) {
    if (e->d_type == DT_DIR) return true;
    // Some file systems report no type, and a link's type says nothing of its target, so both go
    // on to fstatat. Its zero flags follow the link; a dangling one fails and is left out.
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) return false;
    struct stat st;
    return fstatat(dirfd(d), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool shown(std::string_view name, UINT flags) {
    // The parent entry comes from listing instead, which can leave it out at a drive root.
    if (name == "." || name == ".." || name.find('\\') != std::string_view::npos) return false;
    return name[0] != '.' || (flags & DDL_HIDDEN);
}

std::string bracketed(std::string_view name) {
    std::string entry(1, '[');
    entry.append(name).push_back(']');
    return entry;
}

void add_subdirectories(const std::string& native, UINT flags, std::vector<std::string>& out) {
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(native.c_str()), closedir);
    // A directory that can't be opened adds no names, but the listing still succeeds with the
    // entries gathered so far.
    if (!d) return;
    while (const dirent* e = readdir(d.get()))
        if (shown(e->d_name, flags) && is_subdirectory(d.get(), e)) out.push_back(bracketed(e->d_name));
}

std::optional<std::vector<std::string>> listing(LPCSTR path_spec, UINT flags) {
    std::optional<fs::ResolvedPath> dir = directory_of(path_spec);
    // No value means there is no such directory; an empty vector means there is one with nothing
    // to show.
    if (!dir) return std::nullopt;
    std::vector<std::string> entries;
    if (flags & DDL_DRIVES)
        for (const fs::Drive& drive : fs::list_drives()) entries.push_back({'[', '-', ascii_lower(drive.letter), '-', ']'});
    if (flags & DDL_DIRECTORY) {
        // A drive root such as "C:\" is 3 characters long and has no parent to offer.
        if (dir->windows.size() > 3) entries.push_back("[..]");
        add_subdirectories(dir->native, flags, entries);
    }
    return entries;
}

LRESULT add_all(HWND list, const std::vector<std::string>& entries) {
    // Stays LB_ERR when there are no entries. Otherwise the result is the place of the entry added
    // last, which in a sorted list need not be the highest index.
    LRESULT last = LB_ERR;
    for (const std::string& e : entries) last = SendMessageA(list, LB_ADDSTRING, 0, LPARAM(e.c_str()));
    return last;
}

}  // namespace

LRESULT add_directory_listing(HWND list, UINT flags, LPCSTR path_spec) {
    // Entries join what the list already holds; unlike DlgDirListA, nothing is cleared first.
    std::optional<std::vector<std::string>> entries = listing(path_spec, flags);
    return entries ? add_all(list, *entries) : LB_ERR;
}

}  // namespace orv::controls

int WINAPI DlgDirListA(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType) {
    using namespace orv::controls;
    HWND list = GetDlgItem(hDlg, nIDListBox);
    if (!list) return 0;
    // Gathered before the reset below, so a path that names no directory leaves the old contents
    // in place.
    std::optional<std::vector<std::string>> entries = listing(lpPathSpec, uFileType);
    if (!entries) return 0;
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    add_all(list, *entries);
    if (HWND path = nIDStaticPath ? GetDlgItem(hDlg, nIDStaticPath) : nullptr) {
        char current[MAX_PATH];
        DWORD n = GetCurrentDirectoryA(sizeof current, current);
        // When the buffer is too small, the call returns the size it needs, so only a count below
        // the buffer's size means that the text is there.
        if (n > 0 && n < sizeof current) SetWindowTextA(path, current);
    }
    return TRUE;
}
