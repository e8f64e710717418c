// tools/reg: prints the registry of the machine named by TIDEWICK_MACHINE, or
// one key and its subkeys, in REGEDIT4 form (one line a line end, LF).
#include "registry.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace registry = platform::kernel::registry;

namespace {

constexpr char kUsage[] =
    "usage: tools/reg export [KEY]\n"
    "KEY is a full key name such as HKEY_CURRENT_USER\\Software\\Tidewick.\n";

int Fail(int code, const std::string& what)
{
    std::fprintf(stderr, "reg: %s\n", what.c_str());
    if (code == 2) std::fputs(kUsage, stderr);
    return code;
}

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
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.empty() || args[0] != "export" || args.size() > 2)
        return Fail(2, args.empty() ? "missing command" : "bad arguments");
    try {
        if (args.size() == 1) {
            Print(registry::Current().ExportAll());
            return 0;
        }
        std::optional<std::string> text = registry::Current().Export(args[1]);
        if (!text) return Fail(1, "no such key: " + args[1]);
        Print(*text);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
    return 0;
}
