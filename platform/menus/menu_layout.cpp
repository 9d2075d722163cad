/*
 * Measures menu items with the system font and turns them into rectangles on a top-level surface,
 * for painting and hit testing alike. Item text is first split into label, mnemonic and
 * accelerator, because only the label's visible characters count towards a width. The rectangle
 * lists keep one entry per menu item in menu order, so an index into one is an index into the
 * other.
 */
#include "platform/menus/menu_layout.h"

#include <algorithm>

#include "platform/gdi/font.h"
#include "platform/gdi/region.h"
#include "platform/user/metrics.h"

namespace orv::menus {

using namespace user;

namespace {

// Sizes at scale 1.
constexpr int kBarItemPadding = 6;  // each side of a bar label
constexpr int kPopupFrame = 3;      // 3-D edge and the gap inside it
constexpr int kCheckColumn = 16;
constexpr int kAccelGap = 16;       // between the longest label and accelerator
constexpr int kRightMargin = 8;
constexpr int kItemExtra = 2;       // added to the line height for a text item
constexpr int kSeparatorHeight = 8;

int scaled(int v) { return v * gdi::Font::scale(); }

int text_width(std::string_view text) { return gdi::Font::system()->text_width(text); }

int line_height() {
    const TEXTMETRICA& tm = gdi::Font::system()->metrics();
    return int(tm.tmHeight + tm.tmExternalLeading);
}

// Counts the lead byte at `at` plus the continuation bytes (10xxxxxx) after it; `at` must be
// inside the string.
int utf8_length(std::string_view s, size_t at) {
    size_t end = at + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    return int(end - at);
}

int bar_item_width(const Menu::Item& item) {
    return text_width(split_menu_text(item.text).text) + 2 * scaled(kBarItemPadding);
}

int popup_item_height(const Menu::Item& item) {
    return item.flags & MF_SEPARATOR ? scaled(kSeparatorHeight) : line_height() + scaled(kItemExtra);
}

}  // namespace

// For "E&xit\tAlt+F4" the tab cuts off "Alt+F4"; then '&' is dropped, 'x' is recorded at byte 1
// with length 1, and the label becomes "Exit". Only the first marked character becomes the
// mnemonic, and a lone '&' at the very end stays in the label.
MenuLabel split_menu_text(std::string_view text) {
    MenuLabel label;
    size_t tab = text.find('\t');
    if (tab != std::string_view::npos) {
        label.accel = std::string(text.substr(tab + 1));
        text = text.substr(0, tab);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && label.mnemonic_at < 0) {
                label.mnemonic_at = int(label.text.size());
                // Only the lead byte is appended in this pass; later passes add the rest of a
                // multi-byte character.
                label.mnemonic_len = utf8_length(text, i);
            }
        }
        label.text += text[i];
    }
    return label;
}

bool menu_item_enabled(const Menu::Item& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

bool popup_item_choosable(const Menu::Item& item) { return menu_item_enabled(item) && !item.popup; }

std::vector<RECT> layout_menu_bar(const Menu& bar, int width) {
    const LONG bottom = menu_bar_height() - 1;  // the last row is the line under the bar
    std::vector<RECT> rects;
    // Without an MF_HELP item this stays at the end, which leaves the right-hand group empty.
    size_t help = bar.items.size();
    LONG x = 0;
    for (size_t i = 0; i < bar.items.size(); ++i) {
        if (bar.items[i].flags & MF_HELP) {
            help = i;
            break;
        }
        LONG w = bar_item_width(bar.items[i]);
        rects.push_back(RECT{x, 0, x + w, bottom});
        x += w;
    }
    LONG right_group = 0;
    for (size_t i = help; i < bar.items.size(); ++i) right_group += bar_item_width(bar.items[i]);
    // With the left group ending at 200 and a right group 50 wide, a 640 wide surface starts the
    // right group at 590. At 220 wide it starts at 200, so the groups never overlap but the last
    // items may run off the edge.
    x = std::max(x, LONG(width) - right_group);
    for (size_t i = help; i < bar.items.size(); ++i) {
        LONG w = bar_item_width(bar.items[i]);
        rects.push_back(RECT{x, 0, x + w, bottom});
        x += w;
    }
    return rects;
}

int check_column_width() { return scaled(kCheckColumn); }

PopupLayout layout_popup(const Menu& menu, const RECT& anchor, SIZE surface) {
    const int frame = scaled(kPopupFrame);
    int label_width = 0, accel_width = 0, height = 2 * frame;
    for (const Menu::Item& item : menu.items) {
        MenuLabel label = split_menu_text(item.text);
        label_width = std::max(label_width, text_width(label.text));
        accel_width = std::max(accel_width, text_width(label.accel));
        height += popup_item_height(item);
    }
    // At scale 1, a label of 60 and an accelerator of 40 give 6 + 16 + 60 + 16 + 40 + 8 = 146. The
    // gap is left out when no item has an accelerator.
    int width = 2 * frame + check_column_width() + label_width + (accel_width ? scaled(kAccelGap) + accel_width : 0) +
                scaled(kRightMargin);
    // The limit of 0 is applied last, so a popup larger than the surface starts at its edge and
    // overflows on the right or bottom. The + 1 below skips the line under the bar.
    LONG left = std::max<LONG>(0, std::min<LONG>(anchor.left, surface.cx - width));
    LONG top = std::max<LONG>(0, std::min<LONG>(anchor.bottom + 1, surface.cy - height));

    PopupLayout layout;
    layout.frame = RECT{left, top, left + width, top + height};
    layout.check_left = int(left) + frame;
    layout.text_left = layout.check_left + check_column_width();
    layout.accel_right = int(layout.frame.right) - frame - scaled(kRightMargin);
    LONG y = top + frame;
    for (const Menu::Item& item : menu.items) {
        LONG h = popup_item_height(item);
        layout.items.push_back(RECT{left + frame, y, layout.frame.right - frame, y + h});
        y += h;
    }
    return layout;
}

int rect_index_at(const std::vector<RECT>& rects, int x, int y) {
    for (size_t i = 0; i < rects.size(); ++i)
        if (gdi::rect_contains(rects[i], x, y)) return int(i);
    return -1;
}

}  // namespace orv::menus
