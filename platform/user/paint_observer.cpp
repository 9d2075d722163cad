/*
 * Holds the one paint callback; setting another replaces it, nullptr removes it.
 */
#include "platform/user/paint_observer.h"

namespace orv::user {

namespace {
PaintObserver observer = nullptr;
}  // namespace

void set_paint_observer(PaintObserver o) { observer = o; }
PaintObserver paint_observer() { return observer; }

}  // namespace orv::user
