// _findfirst, _findnext, _findclose: the names in one directory that match a
// pattern, one after another in the order names sort in, each with its size
// and attributes. The first call reads the names; each match is examined as
// it is reported. A name without wildcards finds the one file it opens,
// without reading its folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/name_order.h"
#include "platform/fs/path_mapping.h"
#include "platform/fs/wildcard.h"
#include "platform/platform.h"

namespace orv::fs {
namespace {

// A matching name: its key and where it lies in the search's `names`.
struct Match {
    SortKey key;
    size_t at;
    size_t size;
};

struct Search {
    std::unique_ptr<DIR, int (*)(DIR*)> dir{nullptr, closedir};  // none for a name without wildcards
    std::string names;  // the matching names, each with its terminating zero
    std::vector<Match> matches;
    size_t next = 0;

    std::string_view name_of(const Match& m) const { return std::string_view(names).substr(m.at, m.size); }
};

// The searches in progress by handle. Erasing an entry closes its directory.
std::map<intptr_t, Search>& searches() {
    static std::map<intptr_t, Search> open;
    return open;
}

struct Query {
    std::string directory;  // the program's form; empty: the current directory
    std::string pattern;
};

// "C:\dir\*.wav" -> "C:\dir\" and "*.wav"; "C:*.wav" -> "C:" and "*.wav".
std::optional<Query> split_query(std::string_view pattern_path) {
    // The separator stays with the directory, so "\*.wav" searches the root of the drive and not
    // the current directory.
    size_t cut = pattern_path.find_last_of("\\/");
    if (cut == std::string_view::npos && pattern_path.size() >= 2 && pattern_path[1] == ':') cut = 1;
    Query out;
    if (cut != std::string_view::npos) {
        out.directory = std::string(pattern_path.substr(0, cut + 1));
        pattern_path.remove_prefix(cut + 1);
    }
    // A path that ends in a separator has no pattern, so "C:\dir\" finds nothing.
    if (pattern_path.empty()) return std::nullopt;
    out.pattern = std::string(pattern_path);
    return out;
}

bool listable(std::string_view name) {
    // A backslash inside a name would read as a separator when the program passes the name back.
    return name != "." && name != ".." && name.find('\\') == std::string_view::npos && name.size() < MAX_PATH;
}

void describe(const char* name, const struct stat& st, _finddata_t* out) {
    *out = _finddata_t{};
    if (S_ISDIR(st.st_mode)) out->attrib |= _A_SUBDIR;
    if (name[0] == '.') out->attrib |= _A_HIDDEN;
    if (!(st.st_mode & S_IWUSR)) out->attrib |= _A_RDONLY;
    out->time_create = st.st_ctime;
    out->time_access = st.st_atime;
    out->time_write = st.st_mtime;
    out->size = S_ISDIR(st.st_mode) ? 0 : _fsize_t(st.st_size);
    // The struct was zeroed above and its last byte is left alone, so the name ends in a NUL.
    std::strncpy(out->name, name, sizeof out->name - 1);
}

// Reads the names of the directory that match `pattern`, in sort order;
// names equal without regard to case by their bytes.
void read_matches(Search& s, std::string_view pattern) {
    while (const dirent* e = readdir(s.dir.get())) {
        std::string_view name = e->d_name;
        if (!listable(name) || !wildcard_match(pattern, name)) continue;
        s.matches.push_back({SortKey::of(name), s.names.size(), name.size()});
        s.names.append(name).push_back('\0');
    }
    std::sort(s.matches.begin(), s.matches.end(), [&s](const Match& a, const Match& b) {
        int order = compare_names(a.key, s.name_of(a), b.key, s.name_of(b));
        return order != 0 ? order < 0 : s.name_of(a) < s.name_of(b);
    });
}

// The next match; names that cannot be examined (a dangling link, one gone) are passed over.
bool next_match(Search& s, _finddata_t* out) {
    while (s.next < s.matches.size()) {
        const char* name = s.names.data() + s.matches[s.next++].at;
        struct stat st;
        if (fstatat(dirfd(s.dir.get()), name, &st, 0) != 0) continue;
        describe(name, st, out);
        return true;
    }
    return false;
}

// The file a name without wildcards opens, under its name on disk.
bool named_file(const char* path, _finddata_t* out) {
    std::optional<ResolvedPath> r = resolve(path);
    if (!r) return false;
    std::string_view name = std::string_view(r->windows).substr(r->windows.find_last_of('\\') + 1);
    struct stat st;
    if (!listable(name) || stat(r->native.c_str(), &st) != 0) return false;
    describe(std::string(name).c_str(), st, out);
    return true;
}

// The first match of a query, with what the search needs for the next ones.
bool first_match(const char* filespec, const Query& query, Search& s, _finddata_t* out) {
    if (!has_wildcard(query.pattern)) return named_file(filespec, out);
    std::optional<std::string> native = to_native(query.directory.empty() ? "." : query.directory);
    if (!native) return false;
    s.dir.reset(opendir(native->c_str()));
    if (!s.dir) return false;
    try {
        read_matches(s, query.pattern);
    } catch (const std::bad_alloc&) {
        return false;  // a folder whose names cannot be held is not searched
    }
    return next_match(s, out);
}

}  // namespace
}  // namespace orv::fs

intptr_t _findfirst(const char* filespec, struct _finddata_t* fileinfo) {
    using namespace orv::fs;
    if (!filespec || !fileinfo) return -1;
    std::optional<Query> query = split_query(filespec);
    if (!query) return -1;
    Search s;
    if (!first_match(filespec, *query, s, fileinfo)) return -1;
    static intptr_t last_handle = 0;
    intptr_t handle = ++last_handle;
    searches().emplace(handle, std::move(s));
    return handle;
}

int _findnext(intptr_t handle, struct _finddata_t* fileinfo) {
    auto it = orv::fs::searches().find(handle);
    if (it == orv::fs::searches().end() || !fileinfo) return -1;
    // Running out of names leaves the search open until _findclose.
    return orv::fs::next_match(it->second, fileinfo) ? 0 : -1;
}

int _findclose(intptr_t handle) { return orv::fs::searches().erase(handle) ? 0 : -1; }
