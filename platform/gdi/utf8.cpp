/*
 * Decodes UTF-8 one character at a time. classify reads the lead byte, next_char checks the bytes
 * after it and the value they make, and valid_utf8 runs next_char over a whole text, copying good
 * sequences unchanged. A failure uses up a single byte, so decoding resumes at the very next one.
 */
#include "platform/gdi/utf8.h"

namespace orv::gdi {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

struct Lead {
    int length;         // bytes in the sequence
    char32_t bits;      // payload of the lead byte
    char32_t minimum;   // smallest code point that needs this length
};

Lead classify(unsigned char c) {
    if (c < 0x80)
        return {1, c, 0};
    if ((c & 0xE0) == 0xC0)
        return {2, char32_t(c & 0x1F), 0x80};
    if ((c & 0xF0) == 0xE0)
        return {3, char32_t(c & 0x0F), 0x800};
    if ((c & 0xF8) == 0xF0)
        return {4, char32_t(c & 0x07), 0x10000};
    // A continuation byte, or 0xF8 and above, can't start a sequence.
    return {0, 0, 0};
}

}  // namespace

char32_t next_char(std::string_view text, size_t& pos) {
    const Lead lead = classify(static_cast<unsigned char>(text[pos]));
    if (lead.length == 0 || text.size() - pos < size_t(lead.length)) {
        ++pos;
        return kReplacementChar;
    }
    char32_t cp = lead.bits;
    for (int i = 1; i < lead.length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + size_t(i)]);
        if (!is_continuation(c)) {
            ++pos;
            return kReplacementChar;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), surrogates and values
    // past the Unicode range.
    if (cp < lead.minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += size_t(lead.length);
    return cp;
}

std::string valid_utf8(std::string_view text) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t start = pos;
        char32_t c = next_char(text, pos);
        // A genuine U+FFFD in the text takes three bytes, so an advance of one tells a failure
        // from it.
        bool replaced = c == kReplacementChar && pos == start + 1;
        out.append(replaced ? std::string_view(kReplacement, 3) : text.substr(start, pos - start));
    }
    return out;
}

}  // namespace orv::gdi
