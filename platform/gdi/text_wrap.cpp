/*
 * Breaks text greedily. wrap_text cuts it at "\n" and hands each line to a LineBreaker, which
 * splits it into parts that end at a place to break and gathers them in line_ while they fit.
 * Finished lines collect in out_, where one line beyond the limit is let in as the sign that text
 * was left over. take() drops that extra line and gives the last kept one its ellipsis; it moves
 * the result out, so it is called last.
 */
#include "platform/gdi/text_wrap.h"

#include <algorithm>

#include "platform/gdi/utf8.h"

namespace orv::gdi {

namespace {

bool breaks_after(char c) { return c == ' ' || c == '/' || c == '\\'; }

std::string_view without_trailing_spaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view without_leading_spaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

class LineBreaker {
public:
    LineBreaker(int width, size_t max_lines, const LineMeasure& measure)
        : width_(width), max_lines_(std::max<size_t>(1, max_lines)), measure_(measure) {}

    // One line of the text, without its "\n".
    void add_line(std::string_view text) {
        size_t pos = 0;
        while (pos < text.size() && !full()) {
            size_t end = pos;
            while (end < text.size() && !breaks_after(text[end])) ++end;
            // The separator stays with the part before it: "a/b c" gives "a/", "b " and "c".
            if (end < text.size()) ++end;
            add_part(text.substr(pos, end - pos));
            pos = end;
        }
        // Runs for an empty line too, so a blank line in the text keeps its place and empty text
        // yields one empty line.
        if (!full()) finish_line();
    }

    bool full() const { return out_.lines.size() > max_lines_; }

    WrappedText take() {
        if (full()) {
            out_.lines.resize(max_lines_);
            out_.lines.back() = with_ellipsis(out_.lines.back());
            out_.cut = true;
        }
        return std::move(out_);
    }

private:
    // Spaces at the end don't count, so a space at the break may hang past the width without
    // pushing its word down.
    bool fits(std::string_view line) const { return measure_(without_trailing_spaces(line)) <= width_; }

    // A part that ends at a place to break, or at the end of the line.
    void add_part(std::string_view part) {
        std::string joined = line_ + std::string(part);
        if (fits(joined)) {
            line_ = std::move(joined);
            return;
        }
        // A line holding only spaces is dropped here instead of coming out as a blank line.
        if (without_trailing_spaces(line_).empty())
            line_.clear();
        else
            finish_line();
        part = without_leading_spaces(part);
        if (part.empty() || full()) return;
        if (fits(part))
            line_ = part;
        else
            break_part(part);
    }

    // As many characters to a line as fit, at least one.
    void break_part(std::string_view part) {
        size_t pos = 0;
        while (pos < part.size() && !full()) {
            size_t next = pos;
            next_char(part, next);
            std::string_view c = part.substr(pos, next - pos);
            // The test for an empty line_ lets a character wider than the whole width still take a
            // line of its own, so the loop moves on.
            if (!line_.empty() && !fits(line_ + std::string(c))) finish_line();
            line_ += c;
            pos = next;
        }
    }

    void finish_line() {
        if (!full()) out_.lines.emplace_back(without_trailing_spaces(line_));
        line_.clear();
    }

    // The longest start of `line` that leaves room for the ellipsis.
    std::string with_ellipsis(std::string_view line) const {
        // Stays 0 when not even one character fits beside the ellipsis; the line is then the
        // ellipsis alone.
        size_t kept = 0;
        while (kept < line.size()) {
            size_t next = kept;
            next_char(line, next);
            if (measure_(std::string(without_trailing_spaces(line.substr(0, next))) + std::string(kEllipsis)) > width_)
                break;
            kept = next;
        }
        return std::string(without_trailing_spaces(line.substr(0, kept))) + std::string(kEllipsis);
    }

    int width_;
    size_t max_lines_;
    // Held by reference: the callable must outlive the breaker.
    const LineMeasure& measure_;
    std::string line_;
    WrappedText out_;
};

}  // namespace

WrappedText wrap_text(std::string_view text, int width, size_t max_lines, const LineMeasure& measure) {
    LineBreaker breaker(width, max_lines, measure);
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        breaker.add_line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos || breaker.full()) break;
        start = end + 1;
    }
    return breaker.take();
}

}  // namespace orv::gdi
