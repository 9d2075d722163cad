#include "platform/modules/gst/soundfont.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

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

std::optional<std::string> find_in(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_regular_file(folder + "/default-GM.sf2", ec)) return folder + "/default-GM.sf2";
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() > 4 && g_ascii_strcasecmp(name.c_str() + name.size() - 4, ".sf2") == 0 &&
            e.is_regular_file(ec))
            found.push_back(e.path().string());
    }
    if (found.empty()) return std::nullopt;
    return *std::min_element(found.begin(), found.end());
}

}  // namespace

std::optional<std::string> soundfont_path() {
    if (const char* chosen = g_getenv("ORVELLINE_SOUNDFONT"); chosen && *chosen) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(chosen, ec)) return std::string(chosen);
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

void set_soundfont_folders(std::vector<std::string> f) { folder_override() = std::move(f); }

}  // namespace orv::mm
