/*
 * Finds a resource by scanning a table that ends at type 0; the first match wins.
 */
#include "platform/user/resources.h"

#include <cstdio>
#include <string_view>

#include "platform/user/text_util.h"

// A program without resources links this empty table.
__attribute__((weak)) extern const RESOURCEENTRYA g_ResourceTable[] = {{0, nullptr, nullptr, 0}};

namespace orv::user {

const RESOURCEENTRYA* find_resource(int type, LPCSTR name) {
    if (!name) return nullptr;
    char number[8];
    // Integer id 123 is compared as "#123". Such ids fit 16 bits, so the longest, "#65535", takes
    // 7 bytes with its terminator.
    if (IS_INTRESOURCE(name)) std::snprintf(number, sizeof number, "#%u", unsigned(ULONG_PTR(name)));
    std::string_view wanted = IS_INTRESOURCE(name) ? std::string_view(number) : std::string_view(name);
    for (const RESOURCEENTRYA* e = g_ResourceTable; e->type != 0; ++e)
        if (e->type == type && e->name && equal_ignore_case(e->name, wanted)) return e;
    return nullptr;
}

}  // namespace orv::user
