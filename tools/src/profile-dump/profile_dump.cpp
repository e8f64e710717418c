// tools/profile-dump: the settings script as the setup's parser reads it. The
// sections and keys in file order, each value in brackets as stored, then the
// parser's trace, found and error logs.
//
// A SCRIPT with a drive letter is a path in the machine named by
// TIDEWICK_MACHINE. Any other SCRIPT is a host file: inside a drive of that
// machine it is read there, otherwise its folder is mounted as the CD-ROM
// drive of a scratch machine, so that its includes are found beside it.
#include "command_line.h"
#include "machine_path.h"
#include "profile_parser.h"
#include "profile_tree.h"

#include <machine/machine.h>
#include <winbase.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using platform::machine::Machine;

namespace {

const tools::CommandLine kCommandLine(
    "profile-dump", {"SCRIPT"},
    "Prints the parsed settings script: [Section] lines, key = [value] [value] lines,\n"
    "then the parser's logs after --- trace, --- found and --- errors.\n"
    "SCRIPT starting with a drive letter (D:\\SETUP\\qm_setup.ini) is a path in the\n"
    "machine named by TIDEWICK_MACHINE; any other SCRIPT is a host file.\n");

// Bytes outside 0x20..0x7E as \xHH, a tab as \t.
std::string Printable(const CString& text) {
    std::string out;
    for (char c : text.str()) {
        const unsigned char ch = static_cast<unsigned char>(c);
        if (ch == '\t') {
            out += "\\t";
        } else if (ch < 0x20 || ch > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

void PrintLog(const char* title, const CStringArray& log) {
    std::printf("--- %s\n", title);
    for (int i = 0; i < log.GetSize(); ++i) std::printf("%s\n", Printable(log[i]).c_str());
}

void PrintProfile(const CProfile& profile) {
    for (POSITION pos = profile.GetHeadPosition(); pos != NULL;) {
        const CProfileSection* pSection = profile.GetNextSection(pos);
        std::printf("[%s]\n", Printable(pSection->GetName()).c_str());
        for (POSITION keyPos = pSection->GetHeadPosition(); keyPos != NULL;) {
            const CProfileKey* pKey = pSection->GetNextKey(keyPos);
            std::string line = Printable(pKey->GetName()) + " =";
            for (POSITION valuePos = pKey->GetHeadPosition(); valuePos != NULL;)
                line += " [" + Printable(pKey->GetNextValue(valuePos)) + "]";
            std::printf("%s\n", line.c_str());
        }
    }
}

// A scratch machine for a host script outside every machine; removed at exit.
struct ScratchMachine {
    fs::path dir;
    ~ScratchMachine() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

std::optional<std::string> InCurrentMachine(const fs::path& host) {
    const char* named = std::getenv("TIDEWICK_MACHINE");
    if (named == nullptr || *named == '\0') return std::nullopt;
    try {
        return Machine::Current().ToWindows(host);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Main(const std::vector<std::string>& args) {
    if (args.size() != 1) return kCommandLine.BadUsage(args.empty() ? "missing SCRIPT" : "too many arguments");
    const std::string& script = args[0];

    ScratchMachine scratch;
    std::string windowsPath;
    if (tools::IsMachinePath(script)) {
        Machine::Current();
        windowsPath = script;
    } else {
        std::error_code ec;
        const fs::path host = fs::canonical(script, ec);
        if (ec || !fs::is_regular_file(host)) return kCommandLine.Fail("cannot open " + script);
        if (auto inside = InCurrentMachine(host)) {
            windowsPath = *inside;
        } else {
            std::string pattern = (fs::temp_directory_path() / "tw-profile-dump-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) return kCommandLine.Fail("cannot make a scratch machine");
            scratch.dir = pattern;
            Machine::Create(scratch.dir);
            Machine::Use(scratch.dir);
            Machine::Current().SwapDisk('D', host.parent_path());
            windowsPath = "D:\\" + host.filename().string();
        }
    }
    const DWORD attributes = GetFileAttributes(windowsPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return kCommandLine.Fail("cannot open " + script);

    CProfileDoc doc(windowsPath.c_str());
    doc.Parse();
    PrintProfile(*doc.GetProfile());
    PrintLog("trace", GetTraceLog());
    PrintLog("found", GetFoundLog());
    PrintLog("errors", GetErrorLog());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return kCommandLine.Run(argc, argv, Main);
}
