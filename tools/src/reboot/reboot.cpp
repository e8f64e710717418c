// tools/reboot
// Carries out the machine's pending renames and WININIT.INI [rename] lines,
// as a restart of that machine would, then clears them.
#include <kernel/pending_renames.h>
#include <machine/machine.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: tools/reboot\n";
            return 0;
        }
        std::cerr << "reboot: unexpected argument " << arg << "\nusage: tools/reboot\n";
        return 2;
    }
    try {
        auto& machine = platform::machine::Machine::Current();
        auto failures = platform::kernel::pending_renames::CarryOut(machine);
        for (const std::string& f : failures) std::cerr << "reboot: " << f << "\n";
        return failures.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "reboot: " << e.what() << "\n";
        return 1;
    }
}
