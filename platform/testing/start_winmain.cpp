// Kept apart from the harness so that tests without a WinMain still link.
#include "platform/testing/harness.h"
#include "platform/user/module.h"

namespace orv::testing {

void Harness::start_winmain() {
    start([] { return WinMain(user::module_instance(), nullptr, const_cast<char*>(""), SW_SHOWNORMAL); });
}

}  // namespace orv::testing
