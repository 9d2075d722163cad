#include "platform/user/resources.h"

#include <string>

#include "platform/user/text_util.h"

// A program without resources links this empty table.
__attribute__((weak)) extern const RESOURCEENTRYA g_ResourceTable[] = {{0, nullptr, nullptr, 0}};

namespace orv::user {

const RESOURCEENTRYA* find_resource(int type, LPCSTR name) {
    if (!name) return nullptr;
    std::string wanted = IS_INTRESOURCE(name) ? "#" + std::to_string(ULONG_PTR(name)) : std::string(name);
    for (const RESOURCEENTRYA* e = g_ResourceTable; e->type != 0; ++e)
        if (e->type == type && e->name && equal_ignore_case(e->name, wanted)) return e;
    return nullptr;
}

}  // namespace orv::user
