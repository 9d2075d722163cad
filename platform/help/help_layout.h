// A help document wrapped into lines of the viewer's width.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/help/help_file.h"

namespace orv::help {

struct HelpLine {
    enum class Style { Title, Heading, Body };
    Style style = Style::Body;
    int x = 0;  // from the left of the text area
    std::string text;
    bool bullet = false;  // a list item's first line: a bullet at the left
};

struct HelpFonts {
    std::shared_ptr<gdi::Font> heading;  // title and headings
    std::shared_ptr<gdi::Font> body;
    static HelpFonts standard();
    const gdi::Font& of(HelpLine::Style style) const { return style == HelpLine::Style::Body ? *body : *heading; }
};

// Lines of equal height; blank lines between blocks. Lines break at spaces
// and after path separators; a word wider than `width` is broken between
// characters.
std::vector<HelpLine> layout_help(const HelpDocument& doc, const HelpFonts& fonts, int width);

}  // namespace orv::help
