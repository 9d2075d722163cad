/*
 * Lays a help document out as one flat list of lines: the title, then each block wrapped in the
 * font of its style, with empty lines between as spacing. Each line carries its own style and x,
 * so drawing can start at any index.
 */
#include "platform/help/help_layout.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/gdi/text_wrap.h"

namespace orv::help {

namespace {

constexpr int kItemIndentChars = 2;  // average character widths

// Adds `text` wrapped to the width that is left right of `x`.
void add_wrapped(std::vector<HelpLine>& out, const gdi::Font& font, HelpLine::Style style, int x, int width,
                 std::string_view text) {
    auto measure = [&font](std::string_view line) { return font.text_width(line); };
    // The width is at least 1 even where the indent uses it all up. SIZE_MAX lines means no text
    // is cut, and empty results are skipped because blank lines serve only as spacing.
    for (std::string& line : gdi::wrap_text(text, std::max(1, width - x), SIZE_MAX, measure).lines)
        if (!line.empty()) out.push_back(HelpLine{style, x, std::move(line)});
}

// A blank line between blocks, except after a heading and between list items.
bool spaced(const HelpBlock* before, const HelpBlock& b) {
    using K = HelpBlock::Kind;
    // The first block has none before it and counts as spaced, which sets it off from the title.
    return before ? before->kind != K::Heading && !(before->kind == K::Item && b.kind == K::Item) : true;
}

}  // namespace

HelpFonts HelpFonts::standard() {
    return HelpFonts{gdi::Font::system(), gdi::Font::open("DejaVu Sans", 0, 400)};
}

std::vector<HelpLine> layout_help(const HelpDocument& doc, const HelpFonts& fonts, int width) {
    using S = HelpLine::Style;
    std::vector<HelpLine> lines;
    if (!doc.title.empty()) add_wrapped(lines, fonts.of(S::Title), S::Title, 0, width, doc.title);
    int indent = kItemIndentChars * int(fonts.body->metrics().tmAveCharWidth);
    const HelpBlock* before = nullptr;
    for (const HelpBlock& b : doc.blocks) {
        // Without a title the list must not start with a blank line.
        if (!lines.empty() && spaced(before, b)) lines.push_back(HelpLine{});
        before = &b;
        switch (b.kind) {
        case HelpBlock::Kind::Heading: add_wrapped(lines, fonts.of(S::Heading), S::Heading, 0, width, b.text); break;
        case HelpBlock::Kind::Paragraph: add_wrapped(lines, *fonts.body, S::Body, 0, width, b.text); break;
        case HelpBlock::Kind::Item: {
            // Remembers where the item begins, since only its first line gets the bullet and
            // wrapping may add none.
            size_t first = lines.size();
            add_wrapped(lines, *fonts.body, S::Body, indent, width, b.text);
            if (first < lines.size()) lines[first].bullet = true;
            break;
        }
        }
    }
    return lines;
}

}  // namespace orv::help
