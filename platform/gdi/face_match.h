// Finding a font file for a family name and weight through fontconfig,
// which loads its configuration only at the first question the memo of
// earlier starts (face_memo.h) cannot answer.
#pragma once

#include <optional>
#include <string>

namespace orv::gdi {

struct FaceFile {
    std::string path;
    int index = 0;       // face inside the file
    std::string family;  // the family actually matched ("Liberation Sans" for "Arial")
    int weight = 400;    // 100..900
};

// The installed scalable face closest to `family` at `weight` (100..900);
// nothing when fontconfig knows no face at all. Answered from the memo
// when it holds the match, else by fontconfig and kept there.
std::optional<FaceFile> match_face(const std::string& family, int weight);

// The face fontconfig ranks best for `family` at `weight` among those that
// have the character `c`; nothing when no installed face has it. The
// ranking is made once per family and weight and kept for the session.
std::optional<FaceFile> match_face_covering(const std::string& family, int weight, char32_t c);

}  // namespace orv::gdi
