/*
 * Builds the drive list from the mount table at each call: the mount points are read and
 * unescaped, those directly inside a media folder are kept, sorted and given letters. Both
 * lookups, by letter and by native path, search such a fresh list. The DriveSetup is the only
 * state kept between calls. Since letters follow the sorted order, a new mount can shift the
 * letters after it.
 */
#include "platform/fs/drives.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace orv::fs {
namespace {

DriveSetup& setup_storage() {
    static DriveSetup setup;
    return setup;
}

std::string login_name() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    // getpwuid_r: the bus thread asks too, and getpwuid's record is shared.
    passwd record;
    passwd* pw = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 with pw null when the user has no entry, so both are tested. The name
    // lies in buffer and is copied into the result before that goes.
    if (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &pw) == 0 && pw && pw->pw_name) return pw->pw_name;
    return {};
}

std::string join(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

// The mount table escapes space, tab, newline and backslash as \ooo.
std::string unescape_mount_path(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
            std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
            // The digits are octal: \040 gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string> media_folders() {
    const DriveSetup& s = setup_storage();
    std::string user = s.user.empty() ? login_name() : s.user;
    // With root "/" and user "ann" the folders are /media, /mnt, /media/ann and /run/media/ann.
    std::vector<std::string> folders = {join(s.root, "media"), join(s.root, "mnt")};
    if (!user.empty()) {
        folders.push_back(join(join(s.root, "media"), user));
        folders.push_back(join(join(join(s.root, "run"), "media"), user));
    }
    return folders;
}

std::string parent_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

std::vector<std::string> mount_points() {
    std::vector<std::string> points;
    std::ifstream table(setup_storage().mounts);
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, where;
        if (fields >> device >> where) points.push_back(unescape_mount_path(where));
    }
    return points;
}

}  // namespace

void set_drive_setup(DriveSetup setup) {
    // Roots other than "/" carry no trailing slash; drive_of_native relies on this when it looks
    // at the character after the root.
    if (setup.root.size() > 1 && setup.root.back() == '/') setup.root.pop_back();
    setup_storage() = std::move(setup);
}

const DriveSetup& drive_setup() { return setup_storage(); }

std::vector<Drive> list_drives() {
    const std::vector<std::string> folders = media_folders();
    std::vector<std::string> roots;
    for (std::string& point : mount_points()) {
        while (point.size() > 1 && point.back() == '/') point.pop_back();
        // Only the direct parent counts: a mount on /mnt/usb gets a letter, one on /mnt/usb/inner
        // does not.
        if (std::find(folders.begin(), folders.end(), parent_of(point)) != folders.end()) roots.push_back(point);
    }
    std::sort(roots.begin(), roots.end());
    // unique drops equal neighbours only, so the sort must come first. The table lists a point
    // twice when one mount covers another.
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());

    std::vector<Drive> drives = {{'C', setup_storage().root}};
    char letter = 'D';
    for (std::string& root : roots) {
        // D to Z makes 23 letters; mounts sorted after those get none.
        if (letter > 'Z') break;
        drives.push_back({letter++, std::move(root)});
    }
    return drives;
}

std::optional<Drive> find_drive(char letter) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (Drive& d : list_drives())
        if (d.letter == letter) return std::move(d);
    return std::nullopt;
}

Drive drive_of_native(std::string_view native) {
    Drive best = {'C', setup_storage().root};
    size_t best_len = 0;
    for (Drive& d : list_drives()) {
        const std::string& r = d.root;
        // The character after the root must be a slash: /mnt/usb holds /mnt/usb/a but not
        // /mnt/usb2.
        bool inside = native == r || (native.size() > r.size() && native.substr(0, r.size()) == r &&
                                      (r == "/" || native[r.size()] == '/'));
        if (inside && r.size() >= best_len) {
            // Taken before the move, since r refers to the root inside d.
            best_len = r.size();
            best = std::move(d);
        }
    }
    return best;
}

}  // namespace orv::fs
