/*
 * Remembers font matches, sizes and glyph coverage from earlier runs in one text file, so that
 * they can be looked up instead of worked out again. The constructor takes the file whole or not
 * at all: parse checks each line, then each stamp is compared with the present state of its path,
 * and one mismatch empties the tables. Later, watch adds the inputs of fontconfig, keep_match and
 * keep_size rewrite the file at once, and note_glyph only collects until keep_glyphs writes.
 * Saving needs watching_, set by a good load or by watch. The lookups and additions hold mutex_;
 * load, parse, watched, clear and save do not lock, so save needs it held already.
 */
#include "platform/gdi/face_memo.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi/file_stamp.h"

namespace orv::gdi {

namespace {

// Must change whenever the line format does: parse compares the first line with it exactly, so
// files in the older format are then refused.
constexpr std::string_view kHeader = "orvelline faces 1";
// Shared by save and read_bounded, so a file too large to be read back is not written.
constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxText = 4096;  // a path or a family name
constexpr size_t kMaxStamps = 1024;
constexpr size_t kMaxMatches = 64;
constexpr size_t kMaxSizes = 256;
constexpr size_t kMaxGlyphs = 1024;
constexpr int kMaxGlyphSide = 256;
constexpr size_t kMaxGlyphBytes = 64 * 1024;  // of coverage, twice that in the file
constexpr int kMaxPixels = 1 << 16;

// The environment fontconfig and this program read their settings from.
constexpr const char* kSettings[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG",
                                     "LC_ALL", "LC_CTYPE", "LANG", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                     "XDG_DATA_DIRS", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP"};

// Takes the running hash, so calls chain: hashing "ab" equals hashing "a" and then "b". Boundaries
// between values must therefore be hashed as well.
uint64_t fnv1a(uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string settings_digest() {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char* name : kSettings) {
        const char* value = std::getenv(name);
        hash = fnv1a(hash, name);
        // Keeps a variable set to nothing apart from one not set at all.
        hash = fnv1a(hash, value ? std::string_view("=") : std::string_view("\1"));
        // The extra byte is the terminating NUL, which marks where the value ends; of a value
        // longer than kMaxText, only the first 4097 bytes count.
        if (value)
            hash = fnv1a(hash, std::string_view(value, strnlen(value, kMaxText) + 1));
    }
    // A memo written under another executable name gets another digest and is refused.
    hash = fnv1a(hash, program_invocation_short_name);
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Empty when the loader cannot place the function or reports a path that is not absolute;
// program_files then leaves the library out.
std::string library_of(const void* function) {
    Dl_info info{};
    if (dladdr(function, &info) == 0 || !info.dli_fname || info.dli_fname[0] != '/')
        return {};
    return info.dli_fname;
}

// The program and the libraries whose code gave the answers.
std::vector<std::string> program_files() {
    std::vector<std::string> files;
    char exe[kMaxText];
    // readlink cuts a long path without an error and adds no terminator, so a result that fills
    // the buffer may be incomplete and is dropped.
    if (const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe); n > 0 && size_t(n) < sizeof exe)
        files.emplace_back(exe, size_t(n));
    for (const void* f : {reinterpret_cast<const void*>(&FcFontMatch), reinterpret_cast<const void*>(&FT_New_Face)})
        if (std::string lib = library_of(f); !lib.empty())
            files.push_back(std::move(lib));
    return files;
}

// A name or path as a field of a line: bounded, without control characters.
bool plain_text(std::string_view text) {
    if (text.empty() || text.size() > kMaxText)
        return false;
    // Tabs and newlines separate the fields and lines of the file, so a value holding one would be
    // read back differently. The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing
    // as negative numbers.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool plain_path(std::string_view path) { return plain_text(path) && path.front() == '/'; }

// Gives at least one field, and empty ones are kept: "a\t\tb" yields three, and an empty line one.
// The views point into the caller's text and must not outlive it.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// The whole text must be the number: "12x" fails because the parse ends early, and an empty field,
// a leading space or "+" fails too. `out` is untouched on failure.
bool number(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool valid_face(const FaceFile& face) {
    return plain_path(face.path) && plain_text(face.family) && face.index >= 0 && face.weight >= 1 &&
           face.weight <= 1000;
}

// Each byte's value as a lowercase hexadecimal digit, else 0xFF.
struct HexDigits {
    uint8_t value[256];
    constexpr HexDigits() : value() {
        for (int c = 0; c < 256; ++c)
            value[c] = c >= '0' && c <= '9' ? uint8_t(c - '0') : c >= 'a' && c <= 'f' ? uint8_t(c - 'a' + 10) : 0xFF;
    }
};
constexpr HexDigits kHexDigits;

// Decodes without a branch per digit. A valid digit fits the low four bits while 0xFF does not, so
// any high bit gathered in `bad` betrays a wrong character; "a3" gives 10 << 4 | 3 = 163. On
// failure `out` holds unusable bytes and the caller must discard it.
bool coverage_of(std::string_view hex, size_t bytes, std::vector<uint8_t>& out) {
    if (hex.size() != 2 * bytes)
        return false;
    out.resize(bytes);
    uint8_t bad = 0;
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t high = kHexDigits.value[uint8_t(hex[2 * i])], low = kHexDigits.value[uint8_t(hex[2 * i + 1])];
        bad |= (high | low) & 0xF0;
        out[i] = uint8_t(high << 4 | low);
    }
    return bad == 0;
}

// Digits must stay lower case, since kHexDigits accepts no others.
std::string hex_of(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

// Colour glyphs are turned away because a glyph line has room for coverage only, one byte per
// pixel. A blank glyph with a 0 x 0 box passes and is written as an empty field, which parse
// accepts.
bool plain_glyph(const GlyphBitmap& g) {
    return g.color.empty() && g.box.width >= 0 && g.box.rows >= 0 && g.box.width <= kMaxGlyphSide &&
           g.box.rows <= kMaxGlyphSide && g.coverage.size() == size_t(g.box.width) * size_t(g.box.rows);
}

// Relative values are ignored. An empty result leaves the memo without a file, so nothing is
// loaded or saved.
std::string cache_folder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/orvelline";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/orvelline";
    return {};
}

// write may take only part of the text or be interrupted by a signal, so it is repeated until
// nothing is left.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

// Opening with O_NONBLOCK keeps a FIFO at this path from holding the start, and O_NOFOLLOW refuses
// a symbolic link as the last component. An empty file gives nothing, which parse relies on when
// it looks at the last byte.
std::optional<std::string> read_bounded(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && size_t(st.st_size) <= kMaxFileBytes) {
        std::string bytes(size_t(st.st_size), '\0');
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += size_t(n);
        }
        // A file that shrank while being read, or a read error, gives nothing rather than a part.
        if (got == bytes.size())
            text = std::move(bytes);
    }
    close(fd);
    return text;
}

}  // namespace

FaceMemo::FaceMemo(std::string file) : file_(std::move(file)) {
    if (!file_.empty())
        load();
}

void FaceMemo::load() {
    const std::optional<std::string> text = read_bounded(file_);
    // parse stores entries as it goes, so a refusal halfway must also remove those already taken.
    if (!text || !parse(*text)) {
        clear();
        return;
    }
    // One changed input drops every answer, because a configuration file or font folder may affect
    // any match.
    for (const auto& [path, stamp] : stamps_)
        if (file_stamp(path) != stamp) {
            clear();
            return;
        }
    // The stamps just checked already cover the inputs of the earlier run, so new answers may be
    // saved without fontconfig being loaded first.
    watching_ = true;
}

// The whole file, line by line, or false at the first thing out of place.
bool FaceMemo::parse(const std::string& text) {
    std::string_view rest = text;
    // With a newline at the very end, each find below succeeds and `end + 1` stays within the
    // text.
    if (rest.back() != '\n')
        return false;
    bool header = false, settings = false;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        // Only the first space ends the tag; fields are parted by tabs, so names and paths may
        // contain spaces.
        const size_t space = line.find(' ');
        const std::string_view tag = line.substr(0, space);
        const std::vector<std::string_view> f =
            fields_of(space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
        // The header and the settings line must come first, in that order; the other lines may
        // follow in any order.
        if (!header) {
            if (line != kHeader)
                return false;
            header = true;
        } else if (!settings) {
            if (tag != "settings" || f.size() != 1 || f[0] != settings_digest())
                return false;
            settings = true;
        } else if (tag == "stamp" && f.size() == 2 && plain_text(f[0]) && plain_path(f[1])) {
            if (stamps_.size() >= kMaxStamps)
                return false;
            stamps_[std::string(f[1])] = std::string(f[0]);
        } else if (tag == "match" && f.size() == 6) {
            int weight = 0;
            FaceFile face;
            face.family = std::string(f[4]);
            face.path = std::string(f[5]);
            if (!number(f[0], 1, 1000, weight) || !plain_text(f[1]) || !number(f[2], 0, INT32_MAX, face.index) ||
                !number(f[3], 1, 1000, face.weight) || !valid_face(face) || matches_.size() >= kMaxMatches)
                return false;
            matches_[MatchKey(std::string(f[1]), weight)] = face;
        } else if (tag == "size" && f.size() == 10) {
            int index = 0, height = 0, max_average = 0;
            SizedFace s;
            if (!number(f[0], 0, INT32_MAX, index) || !number(f[1], -kMaxPixels, kMaxPixels, height) ||
                !number(f[2], 0, kMaxPixels, max_average) || !number(f[3], 1, kMaxPixels, s.pixel_size) ||
                !number(f[4], 0, kMaxPixels, s.height) || !number(f[5], -kMaxPixels, kMaxPixels, s.ascent) ||
                !number(f[6], -kMaxPixels, kMaxPixels, s.line_skip) ||
                !number(f[7], 0, kMaxPixels, s.average_width) || !number(f[8], 0, kMaxPixels, s.max_width) ||
                !plain_path(f[9]) || sizes_.size() >= kMaxSizes)
                return false;
            sizes_[SizeKey(std::string(f[9]), index, height, max_average)] = s;
        } else if (tag == "glyph" && f.size() == 10) {
            int index = 0, size = 0, glyph = 0;
            GlyphBitmap g;
            // The order of the tests matters: width and rows are bounded before their product
            // sizes the coverage. The largest glyph, 256 x 256, is 65536 bytes and so fills
            // kMaxGlyphBytes alone.
            if (!number(f[0], 0, INT32_MAX, index) || !number(f[1], 1, kMaxPixels, size) ||
                !number(f[2], 0, INT32_MAX, glyph) || !number(f[3], -kMaxPixels, kMaxPixels, g.box.left) ||
                !number(f[4], -kMaxPixels, kMaxPixels, g.box.top) || !number(f[5], 0, kMaxGlyphSide, g.box.width) ||
                !number(f[6], 0, kMaxGlyphSide, g.box.rows) || !number(f[7], -kMaxPixels, kMaxPixels, g.box.advance) ||
                !coverage_of(f[8], size_t(g.box.width) * size_t(g.box.rows), g.coverage) || !plain_path(f[9]) ||
                glyphs_.size() >= kMaxGlyphs || glyph_bytes_ + g.coverage.size() > kMaxGlyphBytes)
                return false;
            glyph_bytes_ += g.coverage.size();
            glyphs_[GlyphKey(std::string(f[9]), index, size, unsigned(glyph))] = std::move(g);
        } else {
            return false;
        }
    }
    // Every answer's file is among those stamped.
    for (const auto& [key, face] : matches_)
        if (!watched(face.path))
            return false;
    for (const auto& [key, size] : sizes_)
        if (!watched(std::get<0>(key)))
            return false;
    for (const auto& [key, glyph] : glyphs_)
        if (!watched(std::get<0>(key)))
            return false;
    // False for a file that stops after the header.
    return settings;
}

// A font the memo names is a regular file it stamped: never a pipe or a
// device, which would hold the start.
bool FaceMemo::watched(const std::string& path) const {
    const auto it = stamps_.find(path);
    return it != stamps_.end() && stamps_regular_file(it->second);
}

// glyphs_kept_ stays as it is, so emptying the tables does not start glyph collection again.
void FaceMemo::clear() {
    watching_ = false;
    stamps_.clear();
    matches_.clear();
    sizes_.clear();
    glyphs_.clear();
    glyph_bytes_ = 0;
}

// Returns a copy made under the lock, so a later clear on another thread cannot affect it.
std::optional<FaceFile> FaceMemo::match(const std::string& family, int weight) {
    std::lock_guard lock(mutex_);
    const auto it = matches_.find(MatchKey(family, weight));
    return it == matches_.end() ? std::nullopt : std::optional<FaceFile>(it->second);
}

// The key is the size asked for, not the pixel size chosen, so the answer is found before any face
// is opened at that size.
std::optional<SizedFace> FaceMemo::size(const FaceFile& face, int height, int max_average) {
    std::lock_guard lock(mutex_);
    const auto it = sizes_.find(SizeKey(face.path, face.index, height, max_average));
    return it == sizes_.end() ? std::nullopt : std::optional<SizedFace>(it->second);
}

void FaceMemo::watch(const std::vector<std::string>& inputs) {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> now;
    for (const std::string& path : inputs)
        if (plain_path(path))
            now[path] = file_stamp(path);
    // A stamp that differs from the one held means the stored answers came from other inputs, so
    // all of them go. Paths not seen before are only added.
    for (const auto& [path, stamp] : now)
        if (const auto it = stamps_.find(path); it != stamps_.end() && it->second != stamp) {
            clear();
            break;
        }
    // insert leaves existing entries alone; by now those are either equal or cleared. watching_ is
    // set last because clear resets it.
    stamps_.insert(now.begin(), now.end());
    watching_ = true;
}

void FaceMemo::keep_match(const std::string& family, int weight, const FaceFile& face) {
    std::lock_guard lock(mutex_);
    // The limits mirror those of parse, since one line it refuses would lose the whole memo at the
    // next start.
    if (!watching_ || file_.empty() || !plain_text(family) || !valid_face(face) || weight < 1 || weight > 1000)
        return;
    // A full table is emptied rather than thinned: keeping another match when 64 are held leaves
    // just the new one.
    if (matches_.size() >= kMaxMatches)
        matches_.clear();
    matches_[MatchKey(family, weight)] = face;
    // parse requires a stamp for each answer's font, and note_glyph takes glyphs only from fonts
    // stamped here, in keep_size or by a load.
    stamps_[face.path] = file_stamp(face.path);
    save();
}

void FaceMemo::keep_size(const FaceFile& face, int height, int max_average, const SizedFace& size) {
    std::lock_guard lock(mutex_);
    if (!watching_ || file_.empty() || !plain_path(face.path) || face.index < 0 || height < -kMaxPixels ||
        height > kMaxPixels || max_average < 0 || max_average > kMaxPixels)
        return;
    if (sizes_.size() >= kMaxSizes)
        sizes_.clear();
    sizes_[SizeKey(face.path, face.index, height, max_average)] = size;
    stamps_[face.path] = file_stamp(face.path);
    save();
}

// Looked up by the face's actual pixel size, unlike `size`, so different requests that end at the
// same size share glyphs.
std::optional<GlyphBitmap> FaceMemo::glyph(const FtFace& face, unsigned glyph) {
    std::lock_guard lock(mutex_);
    const auto it = glyphs_.find(GlyphKey(face.path(), face.index(), face.pixel_size(), glyph));
    return it == glyphs_.end() ? std::nullopt : std::optional<GlyphBitmap>(it->second);
}

// Collects in memory without writing. Once a limit is reached, new glyphs are turned away and the
// earlier ones stay: 256 glyphs of 16 x 16 use up the 65536 bytes well before the count of 1024.
void FaceMemo::note_glyph(const FtFace& face, unsigned glyph, const GlyphBitmap& bitmap) {
    std::lock_guard lock(mutex_);
    if (glyphs_kept_ || !watched(face.path()) || !plain_glyph(bitmap) || glyphs_.size() >= kMaxGlyphs ||
        glyph_bytes_ + bitmap.coverage.size() > kMaxGlyphBytes || face.pixel_size() < 1 ||
        face.pixel_size() > kMaxPixels || glyph > unsigned(INT32_MAX))
        return;
    // A glyph already held is left as it is, and its bytes are not counted twice.
    if (!glyphs_.emplace(GlyphKey(face.path(), face.index(), face.pixel_size(), glyph), bitmap).second)
        return;
    glyph_bytes_ += bitmap.coverage.size();
    glyphs_noted_ = true;
}

void FaceMemo::keep_glyphs() {
    std::lock_guard lock(mutex_);
    if (glyphs_kept_)
        return;
    // Set even when nothing is written, so collection ends here for good. Glyphs that only came
    // from the file do not set glyphs_noted_ and cause no rewrite.
    glyphs_kept_ = true;
    if (glyphs_noted_ && watching_ && !file_.empty())
        save();
}

// Written aside and renamed over the memo, so that a start never reads half of one.
void FaceMemo::save() {
    // Stamped at each save so that a replaced program, fontconfig or FreeType makes the next start
    // discard the memo.
    for (const std::string& file : program_files())
        stamps_[file] = file_stamp(file);
    // parse would refuse this many, so the file on disk is left as it was.
    if (stamps_.size() > kMaxStamps)
        return;
    std::string text;
    // Writes what parse splits: a space after the tag, then tabs. The views may point at to_string
    // temporaries, which live until the call ends.
    const auto line = [&text](std::string_view tag, std::initializer_list<std::string_view> fields) {
        text += tag;
        char separator = ' ';
        for (const std::string_view field : fields) {
            text += separator;
            text += field;
            separator = '\t';
        }
        text += '\n';
    };
    text += kHeader;
    text += '\n';
    line("settings", {settings_digest()});
    for (const auto& [path, stamp] : stamps_)
        line("stamp", {stamp, path});
    // The requested weight and family come first, then the face found, as in 400, Arial, 0, 400,
    // Liberation Sans and its path.
    for (const auto& [key, face] : matches_)
        line("match", {std::to_string(key.second), key.first, std::to_string(face.index),
                       std::to_string(face.weight), face.family, face.path});
    for (const auto& [key, s] : sizes_) {
        const auto& [path, index, height, max_average] = key;
        line("size", {std::to_string(index), std::to_string(height), std::to_string(max_average),
                      std::to_string(s.pixel_size), std::to_string(s.height), std::to_string(s.ascent),
                      std::to_string(s.line_skip), std::to_string(s.average_width), std::to_string(s.max_width),
                      path});
    }
    for (const auto& [key, g] : glyphs_) {
        const auto& [path, index, size, glyph] = key;
        line("glyph", {std::to_string(index), std::to_string(size), std::to_string(glyph), std::to_string(g.box.left),
                       std::to_string(g.box.top), std::to_string(g.box.width), std::to_string(g.box.rows),
                       std::to_string(g.box.advance), hex_of(g.coverage), path});
    }
    if (text.size() > kMaxFileBytes)
        return;
    // Makes at most two levels, the cache folder and the program's own inside it. Failures are
    // ignored because the folders usually exist; if one is truly absent, the open below fails and
    // nothing is saved.
    const std::string folder = file_.substr(0, file_.rfind('/'));
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    // The process id keeps two running programs from writing the same side file; staying in the
    // same folder lets rename replace the memo in one step.
    const std::string aside = file_ + "." + std::to_string(getpid());
    const int fd = open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool written = write_all(fd, text);
    // close comes first so that the descriptor is released even after a failed write, and because
    // it may report a late write error. Any failure skips the rename and removes the side file.
    if (close(fd) != 0 || !written || std::rename(aside.c_str(), file_.c_str()) != 0)
        unlink(aside.c_str());
}

// Never destroyed: a thread making a font may still use it while the
// program exits.
FaceMemo& face_memo() {
    // The first call builds the memo and so reads the file; initialisation of a local static makes
    // other threads wait until that is done.
    static FaceMemo* const memo = new FaceMemo([] {
        const std::string folder = cache_folder();
        return folder.empty() ? folder : folder + "/faces";
    }());
    return *memo;
}

}  // namespace orv::gdi
