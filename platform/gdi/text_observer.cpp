/*
 * Holds one callback for the whole program; setting another replaces it.
 */
#include "platform/gdi/text_observer.h"

namespace orv::gdi {

namespace {
TextObserver observer = nullptr;
}  // namespace

void set_text_observer(TextObserver o) { observer = o; }
TextObserver text_observer() { return observer; }

}  // namespace orv::gdi
