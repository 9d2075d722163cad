/*
 * Keeps the set of live device contexts and the pen, brush and font selected into each. create_dc
 * enters a context in the set and destroy_dc takes it out; SelectObject goes through find_dc, so a
 * handle is looked up before it is followed. The pixel and font getters read whatever the slots
 * hold at the time of the call.
 */
#include "platform/gdi/dc.h"

#include <unordered_set>

#include "platform/gdi/dc_state.h"

namespace orv::gdi {

namespace {

std::unordered_set<HDC>& live_dcs() {
    static std::unordered_set<HDC> dcs;
    return dcs;
}

Selection stock_selection(int index) {
    HGDIOBJ h = GetStockObject(index);
    return {h, find_object(h)};
}

// The slot of `dc` that holds objects of `object`'s kind.
Selection& slot_for(HDC__& dc, const GdiObject& object) {
    if (std::holds_alternative<Pen>(object.data))
        return dc.pen;
    if (std::holds_alternative<Brush>(object.data))
        return dc.brush;
    // Whatever is neither pen nor brush lands in the font slot, so a new kind of object needs a
    // branch of its own above.
    return dc.font;
}

}  // namespace

HDC create_dc(Surface& surface, POINT origin, const Region& clip) {
    auto* dc = new HDC__;
    dc->surface = &surface;
    dc->origin = origin;
    dc->clip = clip;
    // The caller's region may reach past the surface; the DC's own copy is cut to it here.
    dc->clip.intersect({0, 0, surface.width(), surface.height()});
    dc->pen = stock_selection(BLACK_PEN);
    dc->brush = stock_selection(WHITE_BRUSH);
    dc->font = stock_selection(SYSTEM_FONT);
    live_dcs().insert(dc);
    return dc;
}

void destroy_dc(HDC dc) {
    // Erasing comes first and decides the delete, so an unknown handle or a second call does
    // nothing.
    if (live_dcs().erase(dc) != 0)
        delete dc;
}

bool is_dc(HDC dc) { return live_dcs().count(dc) != 0; }

// Only the pointer's value is compared, so a stale handle is not dereferenced.
HDC__* find_dc(HDC dc) { return is_dc(dc) ? dc : nullptr; }

}  // namespace orv::gdi

using namespace orv::gdi;

std::optional<uint32_t> HDC__::pen_pixel() const {
    const Pen* p = object_as<Pen>(pen.object);
    if (!p || !p->visible)
        return std::nullopt;
    return pixel_from_colorref(p->color);
}

std::optional<uint32_t> HDC__::brush_pixel() const {
    const Brush* b = object_as<Brush>(brush.object);
    return b ? b->pixel() : std::nullopt;
}

std::shared_ptr<Font> HDC__::current_font() const {
    const FontRef* f = object_as<FontRef>(font.object);
    // A slot without a font object falls back to the system font, so text can still be drawn.
    return f ? f->get() : Font::system();
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    HDC__* dc = find_dc(hdc);
    ObjectPtr object = find_object(h);
    if (!dc || !object)
        return nullptr;
    // Both handles are checked before the slot changes, so a failed call leaves the selection as
    // it was. The old handle is returned for the caller to select again later.
    Selection& slot = slot_for(*dc, *object);
    HGDIOBJ previous = slot.handle;
    slot = {h, std::move(object)};
    return previous;
}
