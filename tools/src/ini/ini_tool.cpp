// tools/ini: reads and writes one private-profile file through the layer's
// own profile functions. A FILE with a drive letter is a path in the machine
// named by TIDEWICK_MACHINE (found as the profile functions find it); any
// other FILE is a host path, handed to the same functions directly.
#include "command_line.h"
#include "machine_path.h"
#include "profile_access.h"
#include "profile_path.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace profile = platform::kernel::profile;

namespace {

const tools::CommandLine kCommandLine("ini",
                                      {"FILE get SECTION KEY [DEFAULT]", "FILE keys SECTION", "FILE sections",
                                       "FILE set SECTION KEY VALUE", "FILE delete SECTION [KEY]"},
                                      "FILE starting with a drive letter (C:\\...) is a path in the machine named by\n"
                                      "TIDEWICK_MACHINE; any other FILE is a host path.\n");

// Asks with ever larger buffers until the answer is not cut: a value is cut
// at size - 1, a list at size - 2.
std::string Ask(const fs::path& file, const char* section, const char* key, const char* defaultText, bool list)
{
    for (DWORD size = 256;; size *= 2) {
        std::vector<char> buffer(size);
        DWORD n = profile::GetString(file, section, key, defaultText, buffer.data(), size);
        if (n < size - (list ? 2 : 1)) return std::string(buffer.data(), n);
    }
}

void PrintList(const std::string& list)
{
    for (size_t pos = 0; pos < list.size();) {
        size_t end = list.find('\0', pos);
        if (end == std::string::npos) end = list.size();
        std::printf("%s\n", list.substr(pos, end - pos).c_str());
        pos = end + 1;
    }
}

int Main(const std::vector<std::string>& args)
{
    if (args.size() < 2) return kCommandLine.BadUsage("missing arguments");
    const std::string& name = args[0];
    const std::string& command = args[1];
    size_t extra = args.size() - 2;
    bool fits = (command == "get" && (extra == 2 || extra == 3)) || (command == "keys" && extra == 1) ||
                (command == "sections" && extra == 0) || (command == "set" && extra == 3) ||
                (command == "delete" && (extra == 1 || extra == 2));
    if (!fits) return kCommandLine.BadUsage("bad command: " + command);

    fs::path file = name;
    if (tools::IsMachinePath(name)) {
        std::optional<fs::path> host = profile::ResolveProfilePath(name);
        if (!host) return kCommandLine.Fail("not a path in the machine: " + name);
        file = *host;
    }
    const char* section = extra >= 1 ? args[2].c_str() : nullptr;
    const char* key = extra >= 2 ? args[3].c_str() : nullptr;
    if (command == "get") {
        std::printf("%s\n", Ask(file, section, key, extra == 3 ? args[4].c_str() : "", false).c_str());
    } else if (command == "keys") {
        PrintList(Ask(file, section, nullptr, "", true));
    } else if (command == "sections") {
        PrintList(Ask(file, nullptr, nullptr, "", true));
    } else if (command == "set" || command == "delete") {
        const char* value = command == "set" ? args[4].c_str() : nullptr;
        if (!profile::WriteString(file, section, key, value)) return kCommandLine.Fail("cannot write " + name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return kCommandLine.Run(argc, argv, Main);
}
