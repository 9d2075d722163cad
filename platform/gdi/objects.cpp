/*
 * Keeps the table behind GDI handles for pens, brushes and fonts. The first lookup fills it with
 * system-colour brushes and stock objects; the Create functions add to it through add_object, and
 * DeleteObject takes out only what they added. Handles are plain numbers used as keys, never
 * pointers to the objects. Brush colours and fonts are resolved when asked for, not at creation.
 */
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/gdi/syscolors.h"

namespace orv::gdi {

namespace {

// Handle values: 1 .. kSysColorCount are system-colour brushes, stock
// objects sit at kStockBase + index, created ones count up from kCreatedBase.
constexpr uintptr_t kStockBase = 0x100;
constexpr int kStockSlots = 0x100;
// Must stay above the stock range, which ends below 0x200, or a created handle could land on a
// stock one.
constexpr uintptr_t kCreatedBase = 0x10000;
constexpr uintptr_t kHandleStep = 0x10;

using Table = std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>>;

void add_stock(Table& table, uintptr_t handle, std::variant<Pen, Brush, FontRef> data) {
    table.emplace(handle, std::make_shared<GdiObject>(GdiObject{std::move(data), true}));
}

Table make_table() {
    Table table;
    for (int i = 0; i < kSysColorCount; ++i)
        add_stock(table, uintptr_t(i) + 1, Brush{Brush::Style::SysColor, 0, i});
    const auto stock = [&](int index, std::variant<Pen, Brush, FontRef> data) {
        add_stock(table, kStockBase + uintptr_t(index), std::move(data));
    };
    stock(WHITE_BRUSH, Brush{Brush::Style::Solid, RGB(255, 255, 255), 0});
    stock(LTGRAY_BRUSH, Brush{Brush::Style::Solid, RGB(192, 192, 192), 0});
    stock(GRAY_BRUSH, Brush{Brush::Style::Solid, RGB(128, 128, 128), 0});
    stock(BLACK_BRUSH, Brush{Brush::Style::Solid, RGB(0, 0, 0), 0});
    stock(NULL_BRUSH, Brush{Brush::Style::Null, 0, 0});
    stock(WHITE_PEN, Pen{true, RGB(255, 255, 255)});
    stock(BLACK_PEN, Pen{true, RGB(0, 0, 0)});
    stock(NULL_PEN, Pen{false, 0});
    // The system font stands in for the GUI font too.
    stock(SYSTEM_FONT, FontRef{});
    stock(DEFAULT_GUI_FONT, FontRef{});
    return table;
}

Table& table() {
    static Table objects = make_table();
    return objects;
}

HGDIOBJ add_object(std::variant<Pen, Brush, FontRef> data) {
    static uintptr_t next = kCreatedBase;
    const uintptr_t handle = next;
    // Numbers only count up and deleted ones are not handed out again, so a stale handle finds
    // nothing rather than a newer object.
    next += kHandleStep;
    table().emplace(handle, std::make_shared<GdiObject>(GdiObject{std::move(data), false}));
    return reinterpret_cast<HGDIOBJ>(handle);
}

}  // namespace

std::optional<uint32_t> Brush::pixel() const {
    switch (style) {
    case Style::Solid:
        return pixel_from_colorref(color);
    case Style::SysColor:
        // Looked up on each call, so the brush follows whatever GetSysColor reports at that
        // moment.
        return pixel_from_colorref(GetSysColor(sys_index));
    case Style::Null:
        break;
    }
    return std::nullopt;
}

std::shared_ptr<Font> FontRef::get() const {
    // A stock font holds no request and asks for the system font each time, whereas a created one
    // opens its font at first use and keeps it.
    if (!wanted_)
        return Font::system();
    if (!opened_)
        opened_ = Font::open(wanted_->face, wanted_->height, wanted_->weight);
    return opened_;
}

ObjectPtr find_object(HGDIOBJ h) {
    const auto it = table().find(reinterpret_cast<uintptr_t>(h));
    // The result shares ownership, so an object in use outlives its removal from the table. A null
    // handle is no key and gives nullptr.
    return it == table().end() ? nullptr : it->second;
}

}  // namespace orv::gdi

using namespace orv::gdi;

// Every pen is drawn one pixel wide, whatever cWidth asks.
HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    if (iStyle != PS_SOLID || cWidth < 0)
        return nullptr;
    // The mask drops the top byte of the COLORREF and keeps the three colour bytes.
    return static_cast<HPEN>(add_object(Pen{true, color & 0xFFFFFF}));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush) {
    if (!plbrush)
        return nullptr;
    switch (plbrush->lbStyle) {
    case BS_SOLID:
        return static_cast<HBRUSH>(add_object(Brush{Brush::Style::Solid, plbrush->lbColor & 0xFFFFFF, 0}));
    case BS_NULL:
        return static_cast<HBRUSH>(add_object(Brush{Brush::Style::Null, 0, 0}));
    default:
        return nullptr;
    }
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    const LOGBRUSH lb{BS_SOLID, color, 0};
    return CreateBrushIndirect(&lb);
}

// The height is in logical units and scales with the desktop; the face name
// defaults to the system font's family.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (!lplf)
        return nullptr;
    // The name may fill the whole array without a terminator, so the length is bounded by
    // LF_FACESIZE.
    std::string face(lplf->lfFaceName, strnlen(lplf->lfFaceName, LF_FACESIZE));
    if (face.empty())
        face = "DejaVu Sans";
    // Clamped before multiplying to keep the product small. The sign survives, as a negative
    // height means em height: -12 at scale 2 becomes -24, and 0 stays 0.
    const long height = std::clamp(lplf->lfHeight, -10000L, 10000L) * Font::scale();
    return static_cast<HFONT>(add_object(FontRef({face, int(height), int(lplf->lfWeight)})));
}

HGDIOBJ WINAPI GetStockObject(int i) {
    if (i < 0 || i >= kStockSlots)
        return nullptr;
    const auto handle = reinterpret_cast<HGDIOBJ>(kStockBase + uintptr_t(i));
    // Not every index in range has an object, so the handle is returned only if the table knows
    // it.
    return find_object(handle) ? handle : nullptr;
}

HBRUSH WINAPI GetSysColorBrush(int nIndex) {
    return is_sys_color(nIndex) ? reinterpret_cast<HBRUSH>(uintptr_t(nIndex) + 1) : nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    const auto it = table().find(reinterpret_cast<uintptr_t>(ho));
    // Stock and system-colour objects are shared by all callers and stay in the table; deleting
    // one reports FALSE.
    if (it == table().end() || it->second->stock)
        return FALSE;
    table().erase(it);
    return TRUE;
}
