/*
 * Paints the bar and popups from rectangles that menu_layout has already worked out, and keeps no
 * state of its own. Each drawing goes from back to front: background, edges or line, selection,
 * then text and tick, since later fills cover earlier ones. Colours are read through GetSysColor
 * at each use, and lengths are multiplied by the font scale so that lines and edges grow with the
 * text.
 */
#include "platform/menus/menu_paint.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

namespace orv::menus {

using namespace user;

namespace {

uint32_t sys_pixel(int index) { return gdi::pixel_from_colorref(GetSysColor(index)); }

int scaled(int v) { return v * gdi::Font::scale(); }

// A label with its mnemonic underlined, the cell's top-left at (x, y).
void draw_label(gdi::Surface& s, const gdi::Region& clip, int x, int y, const MenuLabel& label, uint32_t color) {
    const auto font = gdi::Font::system();
    font->draw(s, clip, x, y, label.text, color, nullptr);
    if (label.mnemonic_at < 0) return;
    std::string_view text = label.text;
    // The underline starts after the width of the text before the mnemonic. Both offsets are in
    // bytes, and mnemonic_len covers a whole UTF-8 character, so the cuts do not split one.
    int ux = x + font->text_width(text.substr(0, size_t(label.mnemonic_at)));
    int uw = font->text_width(text.substr(size_t(label.mnemonic_at), size_t(label.mnemonic_len)));
    int uy = y + int(font->metrics().tmAscent) + scaled(1);
    gdi::fill_rect(s, clip, RECT{ux, uy, ux + uw, uy + scaled(1)}, color);
}

// Greyed text, embossed: a highlight shadow below and right of the grey.
void draw_greyed_label(gdi::Surface& s, const gdi::Region& clip, int x, int y, const MenuLabel& label) {
    // The highlight copy goes first so that the grey text lies on top where the two overlap.
    draw_label(s, clip, x + scaled(1), y + scaled(1), label, sys_pixel(COLOR_BTNHIGHLIGHT));
    draw_label(s, clip, x, y, label, sys_pixel(COLOR_GRAYTEXT));
}

// Centres the font height in the row; a 20 pixel row with a 16 pixel font starts the text 2 pixels
// down.
int text_top(const RECT& r) { return int(r.top + (r.bottom - r.top - gdi::Font::system()->height()) / 2); }

// Two-colour edge: `light` on the top and left, `dark` on the bottom and right.
void draw_edge(gdi::Surface& s, const gdi::Region& clip, const RECT& r, int width, uint32_t light, uint32_t dark) {
    gdi::fill_rect(s, clip, RECT{r.left, r.top, r.right, r.top + width}, light);
    gdi::fill_rect(s, clip, RECT{r.left, r.top, r.left + width, r.bottom}, light);
    // Drawn after the light sides, so the dark colour takes the bottom-left and top-right corners.
    gdi::fill_rect(s, clip, RECT{r.left, r.bottom - width, r.right, r.bottom}, dark);
    gdi::fill_rect(s, clip, RECT{r.right - width, r.top, r.right, r.bottom}, dark);
}

RECT inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// A tick seven units wide and three thick, centred in a check column of a row.
void draw_tick(gdi::Surface& s, const gdi::Region& clip, int column_left, const RECT& row, uint32_t color) {
    const int unit = scaled(1);
    int x0 = column_left + (check_column_width() - 7 * unit) / 2;
    int y0 = int(row.top + row.bottom) / 2 - 2 * unit;
    for (int i = 0; i < 7; ++i) {
        // Gives 0, 1, 2, 1, 0, -1, -2 over the seven columns: a short stroke down, then a longer
        // one up to the right.
        int dy = i <= 2 ? i : 4 - i;
        int x = x0 + i * unit, y = y0 + dy * unit;
        gdi::fill_rect(s, clip, RECT{x, y, x + unit, y + 3 * unit}, color);
    }
}

void draw_separator(gdi::Surface& s, const gdi::Region& clip, const RECT& row) {
    const int unit = scaled(1);
    // For a row from 0 to 8 at scale 1, the shadow line is at 3 and the highlight line at 4, which
    // together look like a groove.
    LONG y = (row.top + row.bottom) / 2 - unit;
    gdi::fill_rect(s, clip, RECT{row.left + unit, y, row.right - unit, y + unit}, sys_pixel(COLOR_BTNSHADOW));
    gdi::fill_rect(s, clip, RECT{row.left + unit, y + unit, row.right - unit, y + 2 * unit},
                   sys_pixel(COLOR_BTNHIGHLIGHT));
}

void draw_popup_item(gdi::Surface& s, const gdi::Region& clip, const Menu::Item& item, const PopupLayout& layout,
                     const RECT& row, bool selected) {
    if (item.flags & MF_SEPARATOR) return draw_separator(s, clip, row);
    if (selected) gdi::fill_rect(s, clip, row, sys_pixel(COLOR_HIGHLIGHT));
    MenuLabel label = split_menu_text(item.text);
    // Wrapped in a MenuLabel of its own so the same drawing functions serve it; mnemonic_at stays
    // -1, so nothing is underlined.
    MenuLabel accel;
    accel.text = label.accel;
    int y = text_top(row);
    // Accelerators are right-aligned, each one starting its own width left of the shared edge.
    int accel_x = layout.accel_right - gdi::Font::system()->text_width(label.accel);
    // Only MF_GRAYED changes the look: an item that has just MF_DISABLED is drawn as normal text
    // although it cannot be chosen.
    bool greyed = item.flags & MF_GRAYED;
    if (greyed) {
        draw_greyed_label(s, clip, layout.text_left, y, label);
        draw_greyed_label(s, clip, accel_x, y, accel);
    } else {
        uint32_t color = sys_pixel(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        draw_label(s, clip, layout.text_left, y, label, color);
        draw_label(s, clip, accel_x, y, accel, color);
    }
    if (item.flags & MF_CHECKED) {
        // Grey wins over the selection colour, which keeps the tick matching its label.
        uint32_t color = sys_pixel(greyed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        draw_tick(s, clip, layout.check_left, row, color);
    }
}

}  // namespace

void draw_menu_bar(gdi::Surface& s, int height, const Menu& bar, const std::vector<RECT>& items, int highlighted) {
    const RECT area{0, 0, s.width(), height};
    const gdi::Region clip(area);
    gdi::fill_rect(s, clip, area, sys_pixel(COLOR_MENU));
    gdi::fill_rect(s, clip, RECT{0, height - scaled(1), s.width(), height}, sys_pixel(COLOR_BTNSHADOW));
    // Stops at the shorter list, so a menu and a layout of different lengths are not read past
    // their ends.
    for (size_t i = 0; i < items.size() && i < bar.items.size(); ++i) {
        const Menu::Item& item = bar.items[i];
        const RECT& r = items[i];
        MenuLabel label = split_menu_text(item.text);
        bool lit = int(i) == highlighted;
        if (lit) gdi::fill_rect(s, clip, r, sys_pixel(COLOR_HIGHLIGHT));
        // A lit item fills its whole rectangle, while the label is centred in it, so the padding
        // shows equally on both sides.
        int x = int(r.left + (r.right - r.left - gdi::Font::system()->text_width(label.text)) / 2);
        if (item.flags & MF_GRAYED) {
            draw_greyed_label(s, clip, x, text_top(r), label);
        } else {
            draw_label(s, clip, x, text_top(r), label, sys_pixel(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
    }
}

void draw_popup(gdi::Surface& s, const Menu& menu, const PopupLayout& layout, int selected) {
    // Clipping to the frame matters when PopupOverlay has trimmed it to the surface: items beyond
    // it are cut off, and no pixel outside the saved area is touched.
    const gdi::Region clip(layout.frame);
    const int unit = scaled(1);
    gdi::fill_rect(s, clip, layout.frame, sys_pixel(COLOR_MENU));
    draw_edge(s, clip, layout.frame, unit, sys_pixel(COLOR_3DLIGHT), sys_pixel(COLOR_3DDKSHADOW));
    // The second edge lies one unit inside the first; together they take two of the three units
    // the layout reserves, leaving one as a gap.
    draw_edge(s, clip, inset(layout.frame, unit), unit, sys_pixel(COLOR_BTNHIGHLIGHT), sys_pixel(COLOR_BTNSHADOW));
    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i)
        draw_popup_item(s, clip, menu.items[i], layout, layout.items[i], int(i) == selected);
}

}  // namespace orv::menus
