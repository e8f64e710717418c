// tools/mkmachine DIR [--version 95|nt351|nt4|31] [--codepage N]
// Makes a fresh Windows machine in DIR.
#include <machine/machine.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage = "usage: tools/mkmachine DIR [--version 95|nt351|nt4|31] [--codepage N]\n";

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

int BadArguments(const std::string& why) {
    std::cerr << "mkmachine: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    platform::machine::MachineOptions options;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version" || arg == "--codepage") {
            if (i + 1 >= argc) return BadArguments(arg + " needs a value");
            std::string value = argv[++i];
            if (arg == "--version") {
                auto v = platform::machine::Machine::ParseVersion(value);
                if (!v) return BadArguments("unknown version " + value);
                options.version = *v;
            } else {
                char* end = nullptr;
                unsigned long cp = std::strtoul(value.c_str(), &end, 10);
                if (value.empty() || *end || cp == 0 || cp > 65535) return BadArguments("bad code page " + value);
                options.codePage = static_cast<UINT>(cp);
            }
            continue;
        }
        if (!arg.empty() && arg[0] == '-') return BadArguments("unknown option " + arg);
        if (!dir.empty()) return BadArguments("one DIR only");
        dir = arg;
    }
    if (dir.empty()) return BadArguments("DIR missing");
    try {
        // Never over an existing machine or anything else: a fresh one only.
        std::error_code ec;
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_empty(dir, ec)) {
            std::cerr << "mkmachine: " << dir << " is not empty\n";
            return 1;
        }
        platform::machine::Machine::Create(dir, options);
        InstallProgramManager(dir);
    } catch (const std::exception& e) {
        std::cerr << "mkmachine: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
