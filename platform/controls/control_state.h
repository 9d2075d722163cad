// What every built-in control keeps and answers alike.
#pragma once

#include <memory>
#include <optional>

#include "platform/user/window.h"

namespace orv::controls {

// The state of type State kept with the control `w`, made on first use.
template <class State>
State& control_state(user::Window* w) {
    auto* s = dynamic_cast<State*>(w->control.get());
    if (!s) {
        w->control = std::make_unique<State>();
        s = static_cast<State*>(w->control.get());
    }
    return *s;
}

// The messages every control answers alike: its state is made at creation,
// it paints itself, and it leaves the background alone since the paint covers it.
template <class State>
std::optional<LRESULT> common_control_message(user::Window* w, UINT message, void (*paint)(user::Window*)) {
    switch (message) {
    case WM_NCCREATE: control_state<State>(w); return TRUE;
    case WM_PAINT: paint(w); return 0;
    case WM_ERASEBKGND: return 1;
    default: return std::nullopt;
    }
}

}  // namespace orv::controls
