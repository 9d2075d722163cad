/*
 * Holds the media state last published together with its window, and reports each publication to
 * note_changed so that the window is compared.
 */
#include "platform/a11y/media_values.h"

#include "platform/a11y/change_watch.h"
#include "platform/bus/media_observer.h"

namespace orv::a11y {

namespace {

struct Values {
    HWND window = nullptr;
    MEDIACONTROLSTATE state{};
};

Values& values() {
    static Values v;
    return v;
}

void published(HWND window, const MEDIACONTROLSTATE& state) {
    values() = Values{window, state};
    note_changed(window);
}

}  // namespace

void watch_media_values(bool on) {
    // Cleared on starting as well, so media_window() is null until something is published.
    values() = Values{};
    bus::set_media_observer(on ? published : nullptr);
}

HWND media_window() { return values().window; }
const MEDIACONTROLSTATE& media_state() { return values().state; }

}  // namespace orv::a11y
