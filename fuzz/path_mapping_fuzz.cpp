// Path forms and lookups on a small tree with names that differ only in
// case, a name holding a backslash and one that is not UTF-8.
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_dir.h"
#include "platform/fs/path_mapping.h"

namespace {

void make_tree() {
    namespace fs = std::filesystem;
    const fs::path root = orv::fuzz::scratch_dir();
    for (const char* dir : {"Music/Sub", "music/sub", "MUSIC", "back\\slash", "Mu\xff"}) fs::create_directories(root / dir);
    for (const char* file : {"Music/A.wav", "music/a.WAV", "back", "back\\slash/x.mid", "Mu\xff/b.avi"})
        std::ofstream(root / file) << "x";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_tree();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string base = orv::fs::to_windows(orv::fuzz::scratch_dir()).value();
    orv::fs::absolute_path(input);
    orv::fs::same_name(input.substr(0, size / 2), input.substr(size / 2));
    if (auto r = orv::fs::resolve(base + "\\" + input)) orv::fs::to_windows(r->native);
    if (auto r = orv::fs::resolve(input)) orv::fs::to_windows(r->native);
    if (!input.empty() && input[0] == '/') orv::fs::to_windows(input);
    return 0;
}
