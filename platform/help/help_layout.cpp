#include "platform/help/help_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/gdi/utf8.h"

namespace orv::help {


namespace {

constexpr int kItemIndentChars = 2;  // average character widths

class Wrapper {
public:
    Wrapper(std::vector<HelpLine>& out, const gdi::Font& font, HelpLine::Style style, int x, int width)
        : out_(out), font_(font), style_(style), x_(x), width_(std::max(1, width - x)),
          space_(font.text_width(" ")) {}

    void add_text(std::string_view text) {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find(' ', pos);
            if (end == std::string_view::npos) end = text.size();
            add_word(text.substr(pos, end - pos));
            pos = end + 1;
        }
        flush();
    }

private:
    void add_word(std::string_view word) {
        int w = font_.text_width(word);
        if (!line_.empty() && used_ + space_ + w <= width_) {
            line_ += ' ';
            line_ += word;
            used_ += space_ + w;
            return;
        }
        flush();
        if (w <= width_) {
            line_ = word;
            used_ = w;
            return;
        }
        break_word(word);
    }

    // A word that fits no line: as many characters per line as fit, at least one.
    void break_word(std::string_view word) {
        size_t pos = 0;
        while (pos < word.size()) {
            size_t next = pos;
            gdi::next_char(word, next);
            int w = font_.text_width(word.substr(pos, next - pos));
            if (!line_.empty() && used_ + w > width_) flush();
            line_ += word.substr(pos, next - pos);
            used_ += w;
            pos = next;
        }
    }

    void flush() {
        if (line_.empty()) return;
        out_.push_back(HelpLine{style_, x_, std::move(line_)});
        line_.clear();
        used_ = 0;
    }

    std::vector<HelpLine>& out_;
    const gdi::Font& font_;
    HelpLine::Style style_;
    int x_, width_, space_;
    std::string line_;
    int used_ = 0;
};

// A blank line between blocks, except after a heading and between list items.
bool spaced(const HelpBlock* before, const HelpBlock& b) {
    using K = HelpBlock::Kind;
    return before ? before->kind != K::Heading && !(before->kind == K::Item && b.kind == K::Item) : true;
}

}  // namespace

HelpFonts HelpFonts::standard() {
    return HelpFonts{gdi::Font::system(), gdi::Font::open("DejaVu Sans", 0, 400)};
}

std::vector<HelpLine> layout_help(const HelpDocument& doc, const HelpFonts& fonts, int width) {
    using S = HelpLine::Style;
    std::vector<HelpLine> lines;
    if (!doc.title.empty()) Wrapper(lines, fonts.of(S::Title), S::Title, 0, width).add_text(doc.title);
    int indent = kItemIndentChars * int(fonts.body->metrics().tmAveCharWidth);
    const HelpBlock* before = nullptr;
    for (const HelpBlock& b : doc.blocks) {
        if (!lines.empty() && spaced(before, b)) lines.push_back(HelpLine{});
        before = &b;
        switch (b.kind) {
        case HelpBlock::Kind::Heading: Wrapper(lines, fonts.of(S::Heading), S::Heading, 0, width).add_text(b.text); break;
        case HelpBlock::Kind::Paragraph: Wrapper(lines, *fonts.body, S::Body, 0, width).add_text(b.text); break;
        case HelpBlock::Kind::Item: {
            size_t first = lines.size();
            Wrapper(lines, *fonts.body, S::Body, indent, width).add_text(b.text);
            if (first < lines.size()) lines[first].bullet = true;
            break;
        }
        }
    }
    return lines;
}

}  // namespace orv::help
