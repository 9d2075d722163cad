// Kept apart from the harness so that tests without a WinMain still link.
#include "platform/testing/harness.h"
#include "platform/user/module.h"

namespace orv::testing {

void Harness::start_winmain(std::vector<std::string> args) {
    args.insert(args.begin(), "orvelline");
    start([args = std::move(args)]() mutable {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        __argc = int(args.size());
        __argv = argv.data();
        return WinMain(user::module_instance(), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    });
}

}  // namespace orv::testing
