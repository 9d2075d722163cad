// Text broken into lines of a given width: at spaces and after path
// separators, and between characters where a word alone is too wide.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::gdi {

// The width of one line of text, in pixels.
using LineMeasure = std::function<int(std::string_view line)>;

struct WrappedText {
    std::vector<std::string> lines;
    bool cut = false;  // more lines were needed: the last ends in an ellipsis
};

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Each line of `text` ("\n" between lines) wrapped to `width`. A line
// breaks after a space, a '/' or a '\', the spaces at the break dropped; a
// part with no such place that is wider than `width` is broken between
// characters, at least one to a line. At most `max_lines` lines (at least
// one): the last of them then ends in an ellipsis, inside the width where
// the ellipsis fits it at all.
WrappedText wrap_text(std::string_view text, int width, size_t max_lines, const LineMeasure& measure);

}  // namespace orv::gdi
