// The program's own shared modules, opened when first needed.
#pragma once

namespace orv::fs {

// Opens `file` beside the executable (the build tree), then where it is
// installed relative to it, then in the installed library folder, and
// returns its `entry` symbol; nullptr when no module with it opens.
void* open_program_module(const char* file, const char* entry);

// The table a module's entry point returns: from `linked`, the entry's weak
// symbol, when the module's code is linked into the program; else from the
// module opened as above; nullptr when neither is there.
template <class Table>
Table* program_module_table(Table* (*linked)(), const char* file, const char* entry) {
    if (linked) return linked();
    auto opened = reinterpret_cast<Table* (*)()>(open_program_module(file, entry));
    return opened ? opened() : nullptr;
}

}  // namespace orv::fs
