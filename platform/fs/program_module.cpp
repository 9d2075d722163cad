/*
 * Looks for a module file in three places in turn, the first two built from the executable's own
 * folder, and hands back the address of its entry symbol.
 */
#include "platform/fs/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>

namespace orv::fs {

namespace {

std::string executable_dir() {
    std::array<char, PATH_MAX> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return {};
    // readlink writes no NUL, so the length comes from its result.
    std::string exe(path.data(), size_t(n));
    return exe.substr(0, exe.rfind('/'));
}

}  // namespace

void* open_program_module(const char* file, const char* entry) {
    const std::string dir = executable_dir();
    const std::array<std::string, 3> candidates{dir + "/" + file, dir + "/" ORV_BIN_TO_ENGINE_DIR "/" + file,
                                                std::string(ORV_ENGINE_DIR "/") + file};
    for (const std::string& path : candidates) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) continue;
        // A module without the symbol is closed and the next place tried. The handle of the one
        // used stays open, since closing it could unmap the code behind `symbol`.
        if (void* symbol = dlsym(module, entry)) return symbol;
        dlclose(module);
    }
    return nullptr;
}

}  // namespace orv::fs
