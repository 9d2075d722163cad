// _getdrive and _chdrive: the current drive by number, A: being 1.
#include "platform/fs/current_directory.h"
#include "platform/platform.h"

int _getdrive(void) { return orv::fs::current_drive() - 'A' + 1; }

int _chdrive(int drive) {
    if (drive < 1 || drive > 26) return -1;
    return orv::fs::change_drive(char('A' + drive - 1)) ? 0 : -1;
}
