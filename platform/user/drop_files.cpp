/*
 * Carries a file drop from the display driver to a window. The names are converted and stored in a
 * heap object, whose address travels as the HDROP of a posted WM_DROPFILES. The receiver reads it
 * through DragQueryFileA and ends its life with DragFinish, after which the handle must not be
 * used.
 */
#include "platform/user/drop_files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/path_mapping.h"
#include "platform/user/window.h"

namespace {

// What an HDROP points at: the files of one drop, in the program's form.
struct DroppedFiles {
    std::vector<std::string> names;
};

DroppedFiles* as_drop(HDROP h) { return reinterpret_cast<DroppedFiles*>(h); }

// A native path in the program's form; a URI, or a name that has none, as given.
std::string program_form(const std::string& name) {
    if (name.empty() || name[0] != '/') return name;
    return orv::fs::to_windows(name).value_or(name);
}

}  // namespace

namespace orv::user {

void deliver_drop(Window* top, const display::Event& drop) {
    if (!top || drop.files.empty() || !(top->ex_style & WS_EX_ACCEPTFILES) || !really_enabled(top)) return;
    auto* files = new DroppedFiles;
    for (const std::string& name : drop.files) files->names.push_back(program_form(name));
    HDROP handle = reinterpret_cast<HDROP>(files);
    // The posted message hands ownership to the receiver. If posting reports failure, nobody else
    // knows the handle, so it is freed here.
    if (!PostMessageA(top->handle, WM_DROPFILES, WPARAM(handle), 0)) DragFinish(handle);
}

}  // namespace orv::user

void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept) {
    orv::user::Window* w = orv::user::lookup(hWnd);
    if (!w) return;
    if (fAccept)
        w->ex_style |= WS_EX_ACCEPTFILES;
    else
        w->ex_style &= ~DWORD(WS_EX_ACCEPTFILES);
}

UINT WINAPI DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch) {
    DroppedFiles* files = as_drop(hDrop);
    if (!files) return 0;
    if (iFile == 0xFFFFFFFFu) return UINT(files->names.size());
    if (iFile >= files->names.size()) return 0;
    const std::string& name = files->names[iFile];
    // Without a buffer the answer is the length without the terminator, so the caller needs one
    // byte more.
    if (!lpszFile) return UINT(name.size());
    if (cch == 0) return 0;
    // One byte is kept for the terminator: a 10-character name with cch 5 copies 4 characters and
    // returns 4. With cch 0 the subtraction would wrap, hence the test above.
    size_t copied = std::min<size_t>(name.size(), cch - 1);
    std::memcpy(lpszFile, name.data(), copied);
    lpszFile[copied] = '\0';
    return UINT(copied);
}

void WINAPI DragFinish(HDROP hDrop) { delete as_drop(hDrop); }
