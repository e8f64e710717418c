// tools/reg: prints the registry of the machine named by TIDEWICK_MACHINE, or
// one key and its subkeys, in REGEDIT4 form (one line a line end, LF).
#include "command_line.h"
#include "registry.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace registry = platform::kernel::registry;

namespace {

const tools::CommandLine kCommandLine("reg", {"export [KEY]"},
                                      "KEY is a full key name such as HKEY_CURRENT_USER\\Software\\Tidewick.\n");

void Print(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    return kCommandLine.Run(argc, argv, [](const std::vector<std::string>& args) {
        if (args.empty() || args[0] != "export" || args.size() > 2)
            return kCommandLine.BadUsage(args.empty() ? "missing command" : "bad arguments");
        if (args.size() == 1) {
            Print(registry::Current().ExportAll());
            return 0;
        }
        std::optional<std::string> text = registry::Current().Export(args[1]);
        if (!text) return kCommandLine.Fail("no such key: " + args[1]);
        Print(*text);
        return 0;
    });
}
