/*
 * Finds the names in a folder that match one without regard to case, by binary search in a sorted
 * index of the folder. A lookup stats the folder and uses a kept index only if device, inode and
 * time stamps still agree; otherwise it reads the folder anew. The kept indexes are shared by all
 * threads under one lock, which is held during the reading too.
 */
#include "platform/fs/folder_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

namespace orv::fs {
namespace {

constexpr size_t kKeptFolders = 8;
// A change this soon after the folder's last one may leave its time stamp as
// it was (FAT keeps times to 2 s): an index read so soon is not kept.
constexpr time_t kSettledSeconds = 2;

// toupper is undefined for negative values, hence the cast before the call.
unsigned char folded(char c) { return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c))); }

// Orders names by their folded form alone.
bool folded_less(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

struct Index {
    struct stat folder {};
    std::string names;          // each name followed by a zero byte
    // Offsets, not pointers, because `names` reallocates as it grows and the index is moved later.
    // Names "b" and "A" read in that order lie at 0 and 2, and `order` is {2, 0}.
    std::vector<size_t> order;  // where each name starts, by folded form, then by bytes
    bool settled = false;

    std::string_view name(size_t start) const { return names.c_str() + start; }

    // The change time is compared as well because a program can set the modification time back,
    // but doing so updates the change time.
    bool describes(const struct stat& st) const {
        auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return folder.st_dev == st.st_dev && folder.st_ino == st.st_ino && same(folder.st_mtim, st.st_mtim) &&
               same(folder.st_ctim, st.st_ctim);
    }

    // Names equal when folded lie side by side, so the two searches bound them: "readme" finds
    // "README", then "ReadMe". The result holds copies and outlives the index.
    std::vector<std::string> like(std::string_view wanted) const {
        auto less = [&](size_t a, std::string_view b) { return folded_less(name(a), b); };
        auto more = [&](std::string_view a, size_t b) { return folded_less(a, name(b)); };
        auto first = std::lower_bound(order.begin(), order.end(), wanted, less);
        auto last = std::upper_bound(first, order.end(), wanted, more);
        std::vector<std::string> out;
        for (auto it = first; it != last; ++it) out.emplace_back(name(*it));
        return out;
    }
};

std::atomic<unsigned long> g_directories_read{0};

std::optional<Index> read_folder(const std::string& dir) {
    g_directories_read.fetch_add(1, std::memory_order_relaxed);
    timespec now;
    // Taken before the folder is looked at, so time spent reading cannot make a recent change seem
    // settled.
    clock_gettime(CLOCK_REALTIME, &now);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Index index;
    // The stamps are taken before the names are read: a change during the reading gives the folder
    // newer stamps, and this index no longer describes it.
    if (fstat(fd, &index.folder) != 0) {
        close(fd);
        return std::nullopt;
    }
    // From here closedir also closes the descriptor; only when fdopendir fails is it still ours to
    // close.
    std::unique_ptr<DIR, int (*)(DIR*)> d(fdopendir(fd), closedir);
    if (!d) {
        close(fd);
        return std::nullopt;
    }
    while (const dirent* e = readdir(d.get())) {
        std::string_view entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        index.order.push_back(index.names.size());
        index.names.append(entry).push_back('\0');
    }
    std::sort(index.order.begin(), index.order.end(), [&](size_t a, size_t b) {
        std::string_view x = index.name(a), y = index.name(b);
        // The byte order decides only between names that fold alike, which keeps them adjacent for
        // the search.
        return folded_less(x, y) || (!folded_less(y, x) && x < y);
    });
    // A folder modified at second 100 and read at 101 is not settled, at 102 it is.
    index.settled = index.folder.st_mtim.tv_sec + kSettledSeconds <= now.tv_sec;
    return index;
}

std::mutex g_lock;
std::list<Index> g_kept;  // the latest used first

}  // namespace

// The result is empty both when nothing matches and when the folder cannot be read.
std::vector<std::string> names_like(const std::string& dir, std::string_view name) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    std::lock_guard lock(g_lock);
    for (auto it = g_kept.begin(); it != g_kept.end(); ++it) {
        if (!it->describes(st)) continue;
        // Moves the entry to the front without copying it, so front() below is the index just
        // found.
        g_kept.splice(g_kept.begin(), g_kept, it);
        return g_kept.front().like(name);
    }
    std::optional<Index> index = read_folder(dir);
    if (!index) return {};
    std::vector<std::string> found = index->like(name);
    if (index->settled) {
        g_kept.push_front(std::move(*index));
        // Drops the index unused for longest; one whose folder has changed matches no more and
        // leaves this way.
        if (g_kept.size() > kKeptFolders) g_kept.pop_back();
    }
    return found;
}

unsigned long directories_read() { return g_directories_read.load(std::memory_order_relaxed); }

}  // namespace orv::fs
