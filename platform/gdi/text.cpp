// Text output and text attributes of a DC.
#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/gdi/dc_state.h"
#include "platform/gdi/text_observer.h"

using namespace orv::gdi;

namespace {

// Text given as pointer and count: nothing when the pair is unusable.
std::optional<std::string_view> text_arg(LPCSTR s, int c) {
    // A null pointer with a count of 0 is accepted as empty text; a negative count is refused, so
    // -1 does not mean "up to the terminator".
    if (c < 0 || (c > 0 && !s))
        return std::nullopt;
    return std::string_view(c > 0 ? s : "", size_t(c));
}

// Sets one of the DC's colours and returns the one before; CLR_INVALID for a bad DC.
COLORREF exchange_color(HDC hdc, COLORREF HDC__::*color, COLORREF value) {
    // The pointer to member lets one body serve both the text colour and the background colour.
    HDC__* dc = find_dc(hdc);
    // Keeping only the low 24 bits means a colour stored here cannot be mistaken for CLR_INVALID
    // when it is read or returned later.
    return dc ? std::exchange(dc->*color, value & 0xFFFFFF) : CLR_INVALID;
}

COLORREF read_color(HDC hdc, COLORREF HDC__::*color) {
    HDC__* dc = find_dc(hdc);
    return dc ? dc->*color : CLR_INVALID;
}

// Keeps a surface coordinate within int range; beyond it nothing shows anyway.
int clamp_coordinate(LONG v) { return int(std::clamp<LONG>(v, INT_MIN / 2, INT_MAX / 2)); }

}  // namespace

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    HDC__* dc = find_dc(hdc);
    const auto text = text_arg(lpString, c);
    if (!dc || !text)
        return FALSE;
    const POINT at = dc->to_surface(x, y);
    // The background colour is handed on by address, and a null pointer takes its place unless the
    // mode is OPAQUE; it has to outlive the draw call.
    const uint32_t background = pixel_from_colorref(dc->bk_color);
    dc->current_font()->draw(*dc->surface, dc->clip, clamp_coordinate(at.x), clamp_coordinate(at.y), *text,
                             pixel_from_colorref(dc->text_color), dc->bk_mode == OPAQUE ? &background : nullptr);
    // Only a DC that belongs to a window reports its text. The observer gets the caller's own x
    // and y, not the surface point, and is told even when the clip hid the text. The view points
    // into the caller's buffer, so an observer must copy what it wants to keep.
    if (TextObserver observer = text_observer(); observer && dc->window) {
        const auto font = dc->current_font();
        observer(dc->window, POINT{x, y}, *text, SIZE{font->text_width(*text), font->height()});
    }
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    HDC__* dc = find_dc(hdc);
    // On failure the caller's structure is left as it was.
    if (!dc || !lptm)
        return FALSE;
    *lptm = dc->current_font()->metrics();
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    HDC__* dc = find_dc(hdc);
    const auto text = text_arg(lpString, c);
    if (!dc || !text || !psizl)
        return FALSE;
    const auto font = dc->current_font();
    psizl->cx = font->text_width(*text);
    // The height is the font's and does not depend on the string.
    psizl->cy = font->height();
    return TRUE;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) { return exchange_color(hdc, &HDC__::bk_color, color); }

COLORREF WINAPI GetBkColor(HDC hdc) { return read_color(hdc, &HDC__::bk_color); }

int WINAPI SetBkMode(HDC hdc, int mode) {
    HDC__* dc = find_dc(hdc);
    // An unknown mode leaves the current one in place; 0 is neither OPAQUE nor TRANSPARENT, so it
    // can stand for failure.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(dc->bk_mode, mode);
}

// Passing the returned colour back in restores the earlier one.
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) { return exchange_color(hdc, &HDC__::text_color, color); }

COLORREF WINAPI GetTextColor(HDC hdc) { return read_color(hdc, &HDC__::text_color); }
