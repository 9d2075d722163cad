/*
 * Makes icons and cursors, which share one handle type and differ by a flag. Each load builds an
 * object and keep() puts it in a list that owns it; the raw pointer serves as the handle.
 * icon_image finds the handle in that list again before it gives out the image.
 */
#include "platform/user/icon.h"

#include <memory>
#include <vector>

#include "platform/user/resources.h"

struct HICON__ {
    bool cursor = false;
    orv::gdi::Surface image;
};

namespace orv::user {

namespace {

// Each object has its own allocation, so handles stay valid when the vector grows and moves its
// elements.
std::vector<std::unique_ptr<HICON__>>& icons() {
    static std::vector<std::unique_ptr<HICON__>> list;
    return list;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Any other character counts as index 0 and so gives a transparent pixel.
    return 0;
}

// Index 0 is transparent: drawn as the button face behind it.
gdi::Surface render_template(const ICONTEMPLATEA& t) {
    gdi::Surface s(t.width, t.height, 0x00000000u);
    for (int y = 0; y < t.height; ++y) {
        const char* row = t.rows[y];
        // A row may be shorter than the width: its terminator ends it and the remaining pixels
        // stay transparent.
        for (int x = 0; x < t.width && row[x]; ++x) {
            int index = hex_digit(row[x]);
            // The digit 'a' takes palette[10]; the top byte is set to make the pixel opaque.
            if (index != 0) s.set(x, y, 0xFF000000u | t.palette[index]);
        }
    }
    return s;
}

// The platform's default application icon: a framed window shape.
gdi::Surface stock_application_icon() {
    gdi::Surface s(32, 32, 0x00000000u);
    for (int y = 4; y < 28; ++y)
        for (int x = 2; x < 30; ++x) {
            // The shape spans x 2 to 29 and y 4 to 27: a black edge, a blue band in rows 5 to 8
            // and white below.
            bool edge = x == 2 || x == 29 || y == 4 || y == 27;
            s.set(x, y, edge ? 0xFF000000u : (y < 9 ? 0xFF000080u : 0xFFFFFFFFu));
        }
    return s;
}

HICON keep(std::unique_ptr<HICON__> icon) {
    icons().push_back(std::move(icon));
    return icons().back().get();
}

}  // namespace

const gdi::Surface* icon_image(HICON icon) {
    // Handles are compared and not dereferenced, so a bad value just finds no match.
    for (const auto& i : icons())
        if (i.get() == icon) return i->cursor ? nullptr : &i->image;
    return nullptr;
}

}  // namespace orv::user

using namespace orv::user;

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    auto icon = std::make_unique<HICON__>();
    if (!hInstance) {
        if (lpIconName != IDI_APPLICATION) return nullptr;
        icon->image = stock_application_icon();
        return keep(std::move(icon));
    }
    const RESOURCEENTRYA* e = find_resource(RT_ICON_TEMPLATE, lpIconName);
    if (!e || !e->data) return nullptr;
    icon->image = render_template(*static_cast<const ICONTEMPLATEA*>(e->data));
    return keep(std::move(icon));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance || lpCursorName != IDC_ARROW) return nullptr;
    // Built on the first call and shared by later ones, whereas LoadIconA makes a new object for
    // each successful call.
    static HCURSOR arrow = [] {
        auto c = std::make_unique<HICON__>();
        c->cursor = true;
        return keep(std::move(c));
    }();
    return arrow;
}
