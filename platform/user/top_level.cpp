#include "platform/user/top_level.h"

#include <algorithm>

#include "platform/user/icon.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/window_class.h"

namespace orv::user {

SIZE native_size_for(const Window* w) {
    LONG width = w->rect.right - w->rect.left - 2 * frame_width();
    LONG height = w->rect.bottom - w->rect.top - caption_height() - 2 * frame_width();
    return SIZE{std::max<LONG>(width, 1), std::max<LONG>(height, 1)};
}

namespace {

// An owned window stays above its owner; one with a modal frame is a dialog that holds it.
display::WindowRole role_of(const Window* w) {
    const Window* owner = w->parent ? top_level_of(w->parent) : nullptr;
    return display::WindowRole{owner ? owner->native : nullptr, (w->ex_style & WS_EX_DLGMODALFRAME) != 0};
}

// The class's icon, else the first its owners' classes have, else the program's
// first window's: every window shows the program's icon.
HICON icon_for(const Window* w) {
    for (const Window* o = w; o; o = o->parent ? top_level_of(o->parent) : nullptr)
        if (o->cls && o->cls->icon) return o->cls->icon;
    const auto& tops = top_level_windows();
    return tops.empty() || !tops.front()->cls ? nullptr : tops.front()->cls->icon;
}

}  // namespace

void create_native(Window* w) {
    SIZE s = native_size_for(w);
    int x = int(w->rect.left) + frame_width();
    int y = int(w->rect.top) + caption_height() + frame_width();
    w->native = display::driver().create_window(w->text, x, y, int(s.cx), int(s.cy), role_of(w));
    if (w->native) display::driver().surface(w->native).resize(int(s.cx), int(s.cy), 0xFF000000u);
    mark_nonclient_dirty(w);
}

void destroy_native(Window* w) {
    if (!w->native) return;
    display::driver().destroy_window(w->native);
    w->native = nullptr;
}

Window* from_native(display::NativeWindow* n) {
    for (Window* w : top_level_windows())
        if (w->native == n) return w;
    return nullptr;
}

void apply_icon(Window* w) {
    HICON icon = icon_for(w);
    if (w->native && icon_image(icon)) display::driver().set_icon(w->native, *icon_image(icon));
}

}  // namespace orv::user
