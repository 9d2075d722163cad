// Pens, brushes and fonts behind HPEN, HBRUSH and HFONT. Handles are looked
// up in a table and never reused, so a bad or deleted handle is simply not
// found. A DC holds its selected objects by shared pointer: deleting one that
// is still selected removes its handle, and the DC draws on with it until
// something else is selected.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/gdi/font.h"
#include "platform/platform.h"

namespace orv::gdi {

struct Pen {
    bool visible = true;  // false for NULL_PEN
    COLORREF color = 0;   // every pen is one pixel wide
};

struct Brush {
    enum class Style { Solid, Null, SysColor };
    Style style = Style::Solid;
    COLORREF color = 0;
    int sys_index = 0;  // Style::SysColor: the colour follows GetSysColor
    // The fill colour, or nothing for a null brush.
    std::optional<uint32_t> pixel() const;
};

// A font is opened at its first use, not at its creation: one that is made
// and deleted unused (a paint that has no text for it) costs nothing.
class FontRef {
public:
    struct Description {
        std::string face;
        int height = 0;  // pixels, as Font::open takes it
        int weight = 0;
    };
    FontRef() = default;  // the system font, whatever it is now
    explicit FontRef(Description wanted) : wanted_(std::move(wanted)) {}
    std::shared_ptr<Font> get() const;

private:
    std::optional<Description> wanted_;
    mutable std::shared_ptr<Font> opened_;
};

struct GdiObject {
    std::variant<Pen, Brush, FontRef> data;
    bool stock = false;
};

using ObjectPtr = std::shared_ptr<const GdiObject>;

// The live object behind a handle; nullptr for a bad or deleted one. Small
// integers COLOR_x + 1 are the system-colour brushes.
ObjectPtr find_object(HGDIOBJ h);

template <class T>
const T* object_as(const ObjectPtr& obj) {
    return obj ? std::get_if<T>(&obj->data) : nullptr;
}

}  // namespace orv::gdi
