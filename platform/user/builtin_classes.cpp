#include "platform/user/window_class.h"

namespace orv::user {

std::span<const BuiltinClass> builtin_classes() {
    static const BuiltinClass classes[] = {
        {"#placeholder", DefWindowProcA, 0, nullptr},
    };
    return classes;
}

}  // namespace orv::user
