// Renames and deletions that wait for the machine's next start.
//
// Windows NT keeps them in the registry value PendingFileRenameOperations of
// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager; until the registry
// holds them, the machine keeps the same list in DIR/pending-renames: one
// string a line, in pairs, "\??\" and the full source path, then the target
// the same way (prefixed with "!" when it may replace an existing file), or
// an empty line to delete the source. Windows 95 has no such list: programs
// write [rename] lines into WININIT.INI in the Windows directory themselves
// ("TARGET=SOURCE", "NUL=FILE" to delete), which its start carries out and
// then keeps as WININIT.BAK.
#pragma once

#include <machine/machine.h>

#include <string>
#include <vector>

namespace platform::kernel::pending_renames {

struct Rename {
    std::string from;     // full Windows path
    std::string to;       // full Windows path; empty: delete `from`
    bool replace = false; // MOVEFILE_REPLACE_EXISTING
};

std::vector<Rename> Read(const machine::Machine& machine);
void Append(const machine::Machine& machine, const Rename& rename);

// Carries out what a restart of the machine does: the pending list in order,
// then the [rename] lines of WININIT.INI (which becomes WININIT.BAK), and
// clears the list. Returns one line for each operation that failed.
std::vector<std::string> CarryOut(machine::Machine& machine);

}  // namespace platform::kernel::pending_renames
