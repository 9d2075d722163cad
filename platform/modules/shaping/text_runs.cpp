/*
 * Cuts a line into runs of one level, face and script, then sorts them into the order they show.
 * visual_runs first works out a level and a script for each character, joins equal neighbours, and
 * lets reorder move whole runs. Characters inside a right-to-left run keep their logical order, as
 * the shaper lays them out by direction.
 */
#include "platform/modules/shaping/text_runs.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace orv::gdi {

namespace {

// The levels of the bidirectional algorithm, 0 (left to right) throughout
// when it fails.
std::vector<FriBidiLevel> bidi_levels(const std::vector<char32_t>& chars) {
    const auto n = FriBidiStrIndex(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size(), 0);
    const auto* text = reinterpret_cast<const FriBidiChar*>(chars.data());
    fribidi_get_bidi_types(text, n, types.data());
    // Needs the types filled in by the call above.
    fribidi_get_bracket_types(text, n, types.data(), brackets.data());
    // A fixed base keeps a line that begins with Hebrew a left-to-right paragraph.
    FriBidiParType base = FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), 0);
    return levels;
}

// Each character's script, a common or inherited one taking that of the
// character before it (or after it, at the start).
std::vector<hb_script_t> scripts_of(const std::vector<char32_t>& chars) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(chars.size());
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < chars.size(); ++i) {
        hb_script_t s = hb_unicode_script(unicode, chars[i]);
        // At the start `last` is still common, so leading characters stay common until the fill
        // below.
        if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN)
            s = last;
        scripts[i] = last = s;
    }
    // In "(a" the bracket becomes Latin here. A line with no script of its own stays common
    // throughout.
    const auto first_real = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return s != HB_SCRIPT_COMMON; });
    if (first_real != scripts.end())
        std::fill(scripts.begin(), first_real, *first_real);
    return scripts;
}

// Rule L2: from the highest level down to the lowest odd one, every
// sequence of runs at that level or above is reversed.
void reorder(std::vector<TextRun>& runs, const std::vector<FriBidiLevel>& levels) {
    // The first character speaks for the run, since a run never spans two levels.
    const auto level_of = [&](const TextRun& r) { return levels[r.start]; };
    FriBidiLevel highest = 0, lowest_odd = 255;
    for (const TextRun& r : runs) {
        highest = std::max(highest, level_of(r));
        if (level_of(r) % 2) lowest_odd = std::min(lowest_odd, level_of(r));
    }
    // Runs A, B, C at levels 1, 2, 2: level 2 gives A, C, B, then level 1 reverses all three to B,
    // C, A.
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (level_of(runs[i]) < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < runs.size() && level_of(runs[end]) >= level) ++end;
            std::reverse(runs.begin() + long(i), runs.begin() + long(end));
            i = end;
        }
    }
}

}  // namespace

std::vector<TextRun> visual_runs(const std::vector<char32_t>& chars, const std::vector<int>& faces) {
    const std::vector<FriBidiLevel> levels = bidi_levels(chars);
    const std::vector<hb_script_t> scripts = scripts_of(chars);
    std::vector<TextRun> runs;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Comparing with the last run is enough, as its characters all share these values. `faces`
        // must have an entry for each character.
        const bool joins = !runs.empty() && levels[i] == levels[runs.back().start] && faces[i] == runs.back().face &&
                           scripts[i] == hb_script_t(runs.back().script);
        if (!joins)
            runs.push_back(TextRun{i, 0, faces[i], levels[i] % 2 == 1, uint32_t(scripts[i]), levels[i] % 2 == 1});
        // A new run starts at length 0, so its first character is counted here too.
        ++runs.back().length;
    }
    reorder(runs, levels);
    return runs;
}

}  // namespace orv::gdi
