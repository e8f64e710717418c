// tools/ini: reads and writes one private-profile file through the layer's
// own profile functions. A FILE with a drive letter is a path in the machine
// named by TIDEWICK_MACHINE (found as the profile functions find it); any
// other FILE is a host path, handed to the same functions directly.
#include "profile_access.h"
#include "profile_path.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace profile = platform::kernel::profile;

namespace {

constexpr char kUsage[] =
    "usage: tools/ini FILE get SECTION KEY [DEFAULT]\n"
    "       tools/ini FILE keys SECTION\n"
    "       tools/ini FILE sections\n"
    "       tools/ini FILE set SECTION KEY VALUE\n"
    "       tools/ini FILE delete SECTION [KEY]\n"
    "FILE starting with a drive letter (C:\\...) is a path in the machine named by\n"
    "TIDEWICK_MACHINE; any other FILE is a host path.\n";

int Fail(int code, const std::string& what)
{
    std::fprintf(stderr, "ini: %s\n", what.c_str());
    if (code == 2) std::fputs(kUsage, stderr);
    return code;
}

bool IsMachinePath(const std::string& file)
{
    return file.size() >= 2 && file[1] == ':' &&
           ((file[0] >= 'A' && file[0] <= 'Z') || (file[0] >= 'a' && file[0] <= 'z'));
}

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

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() < 2) return Fail(2, "missing arguments");
    const std::string& name = args[0];
    const std::string& command = args[1];
    size_t extra = args.size() - 2;
    bool fits = (command == "get" && (extra == 2 || extra == 3)) || (command == "keys" && extra == 1) ||
                (command == "sections" && extra == 0) || (command == "set" && extra == 3) ||
                (command == "delete" && (extra == 1 || extra == 2));
    if (!fits) return Fail(2, "bad command: " + command);

    try {
        fs::path file = name;
        if (IsMachinePath(name)) {
            std::optional<fs::path> host = profile::ResolveProfilePath(name);
            if (!host) return Fail(1, "not a path in the machine: " + name);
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
            if (!profile::WriteString(file, section, key, value)) return Fail(1, "cannot write " + name);
        }
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
    return 0;
}
