/*
 * Finds the sound font for the synthesizer: the file named in the environment, or else the first
 * usable one in the folders, taken in order. Candidates pass through one check whose verdict is
 * kept by path and file identity, so a repeated lookup opens the file again but does not validate
 * it again.
 */
#include "platform/modules/gst/soundfont.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/formats/soundfont_check.h"
#include "platform/fs/regular_file.h"

namespace orv::mm {
namespace {

std::vector<std::string>& folder_override() {
    static std::vector<std::string> folders;
    return folders;
}

std::vector<std::string> folders() {
    if (!folder_override().empty()) return folder_override();
    std::vector<std::string> out;
    for (const gchar* const* d = g_get_system_data_dirs(); d && *d; ++d) {
        out.push_back(std::string(*d) + "/sounds/sf2");
        out.push_back(std::string(*d) + "/soundfonts");
    }
    return out;
}

// What a file was found to be, by the path and the file it named then.
struct Verdict {
    fs::FileIdentity file;
    std::optional<std::string> fault;
};

// Whether `path` is a sound font the synthesizer can load; the reason it is
// not goes to standard error, once for each file.
bool usable(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, Verdict> known;
    // The identity and the check both use this one descriptor, so a file swapped at the path
    // meanwhile cannot get the other's verdict.
    const fs::RegularFile opened = fs::open_regular_file(path);
    const std::optional<fs::FileIdentity> file = opened.fd ? fs::identity_of(opened.fd.get()) : std::nullopt;
    // A file that cannot be opened is passed over silently and not remembered, so a later lookup
    // tries it afresh.
    if (!file) return false;
    // Held through the check as well, so two threads asking at once neither check the file twice
    // nor report it twice.
    std::lock_guard hold(lock);
    auto it = known.find(path);
    if (it == known.end() || it->second.file != *file) {
        const std::optional<std::string> fault = soundfont_fault(FileSource(opened.fd.get(), opened.size));
        it = known.insert_or_assign(path, Verdict{*file, fault}).first;
        if (fault)
            std::fprintf(stderr, "orvelline: the sound font \"%s\" %s; MIDI files cannot be played with it\n",
                         path.c_str(), fault->c_str());
    }
    return !it->second.fault;
}

std::optional<std::string> find_in(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, a folder that does not exist gives an empty iteration, not an exception.
    std::error_code ec;
    if (fs::is_regular_file(folder + "/default-GM.sf2", ec) && usable(folder + "/default-GM.sf2"))
        return folder + "/default-GM.sf2";
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        // The name needs something before the extension: "a.SF2" is taken, a bare ".sf2" is not.
        if (name.size() > 4 && g_ascii_strcasecmp(name.c_str() + name.size() - 4, ".sf2") == 0 &&
            e.is_regular_file(ec))
            found.push_back(e.path().string());
    }
    // Directory order is unspecified; sorting makes the choice the same on each run.
    std::sort(found.begin(), found.end());
    for (const std::string& path : found)
        if (usable(path)) return path;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> soundfont_path() {
    if (const char* chosen = g_getenv("ORVELLINE_SOUNDFONT"); chosen && *chosen) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(chosen, ec)) {
            if (usable(chosen)) return std::string(chosen);
            // A refused choice does not fall back to the folders.
            return std::nullopt;
        }
        static std::once_flag told;
        std::call_once(told, [chosen] {
            std::fprintf(stderr, "orvelline: ORVELLINE_SOUNDFONT=\"%s\" names no file; MIDI files cannot be played\n",
                         chosen);
        });
        return std::nullopt;
    }
    for (const std::string& f : folders())
        if (auto path = find_in(f)) return path;
    return std::nullopt;
}

// No lock guards this list, so set it while no other thread is looking up a font.
void set_soundfont_folders(std::vector<std::string> f) { folder_override() = std::move(f); }

}  // namespace orv::mm
