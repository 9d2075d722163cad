/*
 * Splits marked text into the drawn text, the underline's byte range and the mnemonic in one pass.
 */
#include "platform/user/control_label.h"

#include <algorithm>

#include "platform/user/text_util.h"

namespace orv::user {

namespace {

// Bytes in the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

ControlLabel parse_label(std::string_view marked) {
    ControlLabel label;
    label.text.reserve(marked.size());
    for (size_t i = 0; i < marked.size(); ++i) {
        // An '&' at the very end has nothing to mark and is kept as text.
        if (marked[i] != '&' || i + 1 == marked.size()) {
            label.text += marked[i];
            continue;
        }
        ++i;
        // "&Save && E&xit" becomes "Save & Exit" with byte 0 underlined and mnemonic 's'; the
        // second marker is dropped, as underline_len is already set.
        if (marked[i] != '&' && label.underline_len == 0) {
            label.underline_at = label.text.size();
            label.underline_len = std::min(sequence_length((unsigned char)marked[i]), marked.size() - i);
            unsigned char c = (unsigned char)marked[i];
            if (c < 0x80 && c > ' ') label.mnemonic = ascii_lower(char(c));
        }
        label.text += marked[i];
    }
    return label;
}

}  // namespace orv::user
