#include "platform/gdi/face_match.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/gdi/face_memo.h"

namespace orv::gdi {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// What is asked for, with fontconfig's substitutions made.
Pattern wanted(const std::string& family, int weight) {
    Pattern want(FcPatternCreate());
    if (!want)
        return want;
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has its own weight scale, where 400 becomes 80 and 700 becomes 200; face_of
    // converts back.
    FcPatternAddInteger(want.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
    // The configuration's rules run on the bare request, and the defaults then fill what is still
    // unset. Fontconfig expects both steps before a match or sort.
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    return want;
}

// Only the file name is required; a missing index, family or weight leaves FaceFile's default. The
// strings belong to the pattern, so they are copied into the result before the caller frees it.
std::optional<FaceFile> face_of(const FcPattern* found) {
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FaceFile face;
    face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &face.index);
    FcChar8* matched_family = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &matched_family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(matched_family);
    int fc_weight = 0;
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &fc_weight) == FcResultMatch)
        face.weight = FcWeightToOpenType(fc_weight);
    return face;
}

void add_all(std::set<std::string>& paths, FcStrList* list) {
    while (const FcChar8* s = list ? FcStrListNext(list) : nullptr)
        paths.insert(reinterpret_cast<const char*>(s));
    if (list)
        FcStrListDone(list);
}

std::string user_config_folder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.config" : std::string();
}

// Every file and folder whose change can change fontconfig's answers, as
// far as they can be known: the configuration it read and the folders of
// its files (where a file added would be read too), the user's own places
// for configuration, missing or not, and its font and cache folders.
std::vector<std::string> fontconfig_inputs() {
    FcConfig* config = FcConfigGetCurrent();
    std::set<std::string> paths;
    add_all(paths, FcConfigGetConfigFiles(config));
    for (const std::string& file : std::set<std::string>(paths))
        paths.insert(file.substr(0, file.rfind('/')));
    if (const std::string user = user_config_folder(); !user.empty())
        for (const char* place : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            paths.insert(user + place);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        for (const char* place : {"/.fonts.conf", "/.fonts.conf.d"})
            paths.insert(home + std::string(place));
    add_all(paths, FcConfigGetFontDirs(config));
    add_all(paths, FcConfigGetCacheDirs(config));
    return {paths.begin(), paths.end()};
}

// Loads fontconfig's configuration, at the first question that needs it;
// the memo then learns what that configuration was made of.
void load_fontconfig() {
    static std::once_flag once;
    std::call_once(once, [] {
        FcInit();
        face_memo().watch(fontconfig_inputs());
    });
}

std::optional<FaceFile> query(const std::string& family, int weight) {
    load_fontconfig();
    Pattern want = wanted(family, weight);
    if (!want)
        return std::nullopt;
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, want.get(), &result));
    return face_of(found.get());
}

// Every installed face that adds characters, best first for one family and
// weight, each with what it covers.
FontSet ranking(const std::string& family, int weight) {
    load_fontconfig();
    Pattern want = wanted(family, weight);
    FcResult result = FcResultNoMatch;
    return FontSet(want ? FcFontSort(nullptr, want.get(), FcTrue, nullptr, &result) : nullptr);
}

// Outlines, or colour bitmaps that can be scaled to any size.
bool drawable(const FcPattern* font) {
    FcBool yes = FcFalse;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &yes) == FcResultMatch && yes)
        return true;
    return FcPatternGetBool(font, FC_COLOR, 0, &yes) == FcResultMatch && yes;
}

// The set is in ranking order, so the first hit is the best one. A null set gives nothing, and
// `chars` belongs to the pattern and must not be freed here.
std::optional<FaceFile> first_covering(const FcFontSet* set, char32_t c) {
    for (int i = 0; set && i < set->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (drawable(set->fonts[i]) && FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, FcChar32(c)))
            return face_of(set->fonts[i]);
    }
    return std::nullopt;
}

using Key = std::pair<std::string, int>;

// Faces found so far.
struct Matches {
    // An empty result is stored too, so a family without a match is not queried again.
    std::map<Key, std::optional<FaceFile>> found;
    // Owns the ranked sets for as long as the program runs; first_covering only borrows them.
    std::map<Key, FontSet> ranked;
};

// Never destroyed: a thread making a font may still ask while the program
// exits.
Matches& matches() {
    static Matches* const m = new Matches;
    return *m;
}

}  // namespace

std::optional<FaceFile> match_face(const std::string& family, int weight) {
    Matches& m = matches();
    const Key key(family, weight);
    auto it = m.found.find(key);
    if (it != m.found.end())
        return it->second;
    std::optional<FaceFile> face = face_memo().match(family, weight);
    if (!face) {
        face = query(family, weight);
        if (face)
            face_memo().keep_match(family, weight, *face);
    }
    return m.found.emplace(key, std::move(face)).first->second;
}

std::optional<FaceFile> match_face_covering(const std::string& family, int weight, char32_t c) {
    Matches& m = matches();
    const Key key(family, weight);
    auto it = m.ranked.find(key);
    // The sort is the costly part and does not depend on `c`, so `c` is left out of the key and
    // each further character costs only a walk through the list.
    if (it == m.ranked.end())
        it = m.ranked.emplace(key, ranking(family, weight)).first;
    return first_covering(it->second.get(), c);
}

}  // namespace orv::gdi
