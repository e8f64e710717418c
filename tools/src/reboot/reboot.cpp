// tools/reboot
// Carries out the machine's pending renames and WININIT.INI [rename] lines,
// as a restart of that machine would, then clears them.
#include "command_line.h"

#include <kernel/pending_renames.h>
#include <machine/machine.h>

#include <string>
#include <vector>

namespace {

const tools::CommandLine kCommandLine("reboot", {""});

int Main(const std::vector<std::string>& args) {
    if (!args.empty()) return kCommandLine.BadUsage("unexpected argument " + args[0]);
    auto& machine = platform::machine::Machine::Current();
    auto failures = platform::kernel::pending_renames::CarryOut(machine);
    for (const std::string& f : failures) kCommandLine.Fail(f);
    return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return kCommandLine.Run(argc, argv, Main);
}
