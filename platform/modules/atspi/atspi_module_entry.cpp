// The accessibility module's entry point.
#include "platform/a11y/accessibility_module.h"
#include "platform/modules/atspi/atspi_service.h"

namespace {

using orv::a11y::AtspiService;

AtspiService* service(void* s) { return static_cast<AtspiService*>(s); }

// Hands out a service only if it is connected. Otherwise it is deleted here, so a null result
// leaves nothing to destroy.
void* create(const char* address) {
    auto* s = new AtspiService(address);
    if (s->connected()) return s;
    delete s;
    return nullptr;
}

void run(void* s) { service(s)->run(); }
void quit(void* s) { service(s)->quit(); }
void destroy(void* s) { delete service(s); }

// Filled by position: the order must follow the fields of A11yCalls.
const orv::a11y::A11yCalls kCalls = {create, run, quit, destroy};

}  // namespace

extern "C" const orv::a11y::A11yCalls* orv_a11y_calls() { return &kCalls; }
