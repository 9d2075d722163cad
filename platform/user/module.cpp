// The program's module instance.
#include "platform/user/module.h"

struct HINSTANCE__ {
    int unused = 0;
};

namespace orv::user {

HINSTANCE module_instance() {
    static HINSTANCE__ instance;
    return &instance;
}

}  // namespace orv::user
