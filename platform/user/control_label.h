// A control's text with its '&' mnemonic marker: "&&" stands for a literal
// '&', and the first lone '&' marks the next character as the mnemonic.
#pragma once

#include <string>
#include <string_view>

namespace orv::user {

struct ControlLabel {
    std::string text;          // as drawn, markers removed
    size_t underline_at = 0;   // byte range of the underlined character
    size_t underline_len = 0;  // 0: nothing underlined
    char mnemonic = 0;         // lower-case ASCII letter or digit, or 0
};

ControlLabel parse_label(std::string_view marked);

}  // namespace orv::user
