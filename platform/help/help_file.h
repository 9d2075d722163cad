// The help file format, and reading one from disk with its checks.
//
// A help file is UTF-8 text; lines end in LF or CR LF.
//   - The first line is the title.
//   - "# " at the start of a line makes it a section heading.
//   - "- " at the start of a line begins a list item.
//   - Other lines are text. Neighbouring lines join into one paragraph (or
//     continue the list item above); a blank line ends it.
// The viewer wraps paragraphs and items to its width. Bytes that are not
// UTF-8 show as U+FFFD; tabs and other control characters count as spaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::help {

struct HelpBlock {
    enum class Kind { Heading, Paragraph, Item };
    Kind kind;
    std::string text;  // well-formed UTF-8, single spaces
};

struct HelpDocument {
    std::string title;
    std::vector<HelpBlock> blocks;
};

// Larger files are refused rather than laid out.
constexpr size_t kMaxHelpFileBytes = 1 << 20;

HelpDocument parse_help(std::string_view text);

// The document in the file at `native_path`; when the file cannot be read,
// is too large or is not a text file, a document that says so instead.
// `ok` tells which.
HelpDocument load_help(const std::string& native_path, bool& ok);

}  // namespace orv::help
