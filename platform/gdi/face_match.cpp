#include "platform/gdi/face_match.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <thread>
#include <utility>

namespace orv::gdi {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::optional<FaceFile> query(const std::string& family, int weight) {
    Pattern want(FcPatternCreate());
    if (!want)
        return std::nullopt;
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(want.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, want.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FaceFile face;
    face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &face.index);
    FcChar8* matched_family = nullptr;
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &matched_family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(matched_family);
    int fc_weight = 0;
    if (FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &fc_weight) == FcResultMatch)
        face.weight = FcWeightToOpenType(fc_weight);
    return face;
}

using Key = std::pair<std::string, int>;

// Faces found so far, and the thread that finds the first one while the
// program does other things.
struct Matches {
    std::map<Key, std::optional<FaceFile>> found;
    std::thread early;
    ~Matches() { wait(); }
    void wait() {
        if (early.joinable())
            early.join();
    }
};

Matches& matches() {
    static Matches m;
    return m;
}

}  // namespace

void prepare_face(const std::string& family, int weight) {
    Matches& m = matches();
    if (m.early.joinable())
        return;
    // Until it is joined, the thread alone touches fontconfig and the map.
    m.early = std::thread([&m, key = Key(family, weight)] { m.found.emplace(key, query(key.first, key.second)); });
}

std::optional<FaceFile> match_face(const std::string& family, int weight) {
    Matches& m = matches();
    m.wait();
    const Key key(family, weight);
    auto it = m.found.find(key);
    if (it == m.found.end())
        it = m.found.emplace(key, query(family, weight)).first;
    return it->second;
}

}  // namespace orv::gdi
