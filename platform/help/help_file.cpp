/*
 * Turns help text into a title and a list of blocks, and reads such text from disk. parse_help
 * cuts the text into lines, takes the first as the title and feeds the others to a Builder, whose
 * open_ flag decides whether a text line continues the last block or starts a paragraph. load_help
 * checks the bytes before parsing them and answers each failure with a one-paragraph document,
 * leaving ok false.
 */
#include "platform/help/help_file.h"

#include <fstream>

#include "platform/gdi/utf8.h"

namespace orv::help {


namespace {

bool starts_with(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// Control characters as spaces, runs of spaces as one, no space at the ends.
std::string clean(std::string_view raw) {
    std::string out;
    for (char c : gdi::valid_utf8(raw)) {
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // and count as control characters.
        bool space = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ';
        if (!space) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Lines end in LF, CR LF or CR alone.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    // The views point into the caller's text. A line end at the very end adds no empty line:
    // "a\r\nb\n" gives "a" and "b".
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
    }
    return lines;
}

class Builder {
public:
    void heading(std::string_view text) {
        end_block();
        add(HelpBlock::Kind::Heading, text);
        // Closed at once, so text on the next line starts a paragraph and doesn't join the
        // heading.
        end_block();
    }
    void item(std::string_view text) {
        end_block();
        add(HelpBlock::Kind::Item, text);
    }
    void text(std::string_view text) {
        // Opens an empty paragraph first, so new and continued blocks are filled by the same code
        // below.
        if (!open_) add(HelpBlock::Kind::Paragraph, "");
        std::string piece = clean(text);
        std::string& body = doc_.blocks.back().text;
        if (!body.empty() && !piece.empty()) body += ' ';
        body += piece;
    }
    void end_block() { open_ = false; }
    HelpDocument& doc() { return doc_; }

private:
    void add(HelpBlock::Kind kind, std::string_view text) {
        doc_.blocks.push_back(HelpBlock{kind, clean(text)});
        open_ = true;
    }
    HelpDocument doc_;
    bool open_ = false;
};

HelpDocument message(std::string text) {
    return HelpDocument{"Help", {HelpBlock{HelpBlock::Kind::Paragraph, std::move(text)}}};
}

}  // namespace

HelpDocument parse_help(std::string_view text) {
    std::vector<std::string_view> lines = lines_of(text);
    Builder b;
    if (!lines.empty()) b.doc().title = clean(lines.front());
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (starts_with(line, "# ")) b.heading(line.substr(2));
        else if (starts_with(line, "- ")) b.item(line.substr(2));
        else if (clean(line).empty()) b.end_block();
        else b.text(line);
    }
    HelpDocument& doc = b.doc();
    // A "# " or "- " with nothing after it has left an empty block.
    std::erase_if(doc.blocks, [](const HelpBlock& block) { return block.text.empty(); });
    return doc;
}

HelpDocument load_help(const std::string& native_path, bool& ok) {
    ok = false;
    std::ifstream in(native_path, std::ios::binary);
    // One byte more than the limit: if it gets filled, the file is too large, and the rest need
    // not be read.
    std::string bytes(kMaxHelpFileBytes + 1, '\0');
    if (in) in.read(bytes.data(), std::streamsize(bytes.size()));
    // A file shorter than the buffer sets eofbit and failbit, so only bad() tells a real read
    // error.
    if (!in.is_open() || in.bad()) return message("The help file " + native_path + " could not be read.");
    // Must come before the search for '\0', which would otherwise find the buffer's own padding.
    bytes.resize(size_t(in.gcount()));
    if (bytes.size() > kMaxHelpFileBytes)
        return message("The help file " + native_path + " is larger than 1 MB and is not shown. It may be damaged; "
                       "reinstalling Orvelline brings back the right one.");
    if (bytes.find('\0') != std::string::npos)
        return message("The help file " + native_path + " is damaged: it is not a text file. Reinstalling Orvelline "
                       "brings back the right one.");
    HelpDocument doc = parse_help(bytes);
    if (doc.title.empty() && doc.blocks.empty()) return message("The help file " + native_path + " is empty.");
    ok = true;
    return doc;
}

}  // namespace orv::help
