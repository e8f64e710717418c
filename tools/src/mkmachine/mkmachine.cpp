// tools/mkmachine DIR [--version 95|nt351|nt4|31] [--codepage N]
// Makes a fresh Windows machine in DIR.
#include "command_line.h"

#include <machine/machine.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

namespace {

const tools::CommandLine kCommandLine("mkmachine", {"DIR [--version 95|nt351|nt4|31] [--codepage N]"});

// The machine's own Program Manager, built beside this tool, goes into the
// Windows directory as C:\WINDOWS\progman.exe. A copy, not a link: a file
// one machine's programs hold must not be held in every machine.
void InstallProgramManager(const std::filesystem::path& dir) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    auto program = self.parent_path() / "progman";
    if (!std::filesystem::is_regular_file(program, ec)) return;
    auto target = dir / "drive_c" / "WINDOWS" / "progman.exe";
    std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot install " + target.string() + ": " + ec.message());
}

int Main(const std::vector<std::string>& args) {
    platform::machine::MachineOptions options;
    std::string dir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return kCommandLine.Help();
        if (arg == "--version" || arg == "--codepage") {
            if (i + 1 >= args.size()) return kCommandLine.BadUsage(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--version") {
                auto v = platform::machine::Machine::ParseVersion(value);
                if (!v) return kCommandLine.BadUsage("unknown version " + value);
                options.version = *v;
            } else {
                char* end = nullptr;
                unsigned long cp = std::strtoul(value.c_str(), &end, 10);
                if (value.empty() || *end || cp == 0 || cp > 65535)
                    return kCommandLine.BadUsage("bad code page " + value);
                options.codePage = static_cast<UINT>(cp);
            }
            continue;
        }
        if (!arg.empty() && arg[0] == '-') return kCommandLine.BadUsage("unknown option " + arg);
        if (!dir.empty()) return kCommandLine.BadUsage("one DIR only");
        dir = arg;
    }
    if (dir.empty()) return kCommandLine.BadUsage("DIR missing");
    // Never over an existing machine or anything else: a fresh one only.
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_empty(dir, ec))
        return kCommandLine.Fail(dir + " is not empty");
    platform::machine::Machine::Create(dir, options);
    InstallProgramManager(dir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return kCommandLine.Run(argc, argv, Main);
}
