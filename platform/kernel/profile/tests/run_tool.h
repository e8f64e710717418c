// Runs a built tool with arguments and a machine, for tests of the tools' forms.
#pragma once

#include "tests/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace platform::kernel::test {

struct ToolRun {
    int code = -1;
    std::string out, err;
};

inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string Slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// tool is the program's path; machine goes into TIDEWICK_MACHINE.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                       const std::filesystem::path& machine)
{
    TempFolder scratch;
    std::string command = "TIDEWICK_MACHINE=" + ShellQuote(machine.string()) + " " + ShellQuote(tool);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " >" + ShellQuote((scratch.path() / "out").string()) + " 2>" +
               ShellQuote((scratch.path() / "err").string());
    int status = std::system(command.c_str());
    ToolRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(scratch.path() / "out");
    run.err = Slurp(scratch.path() / "err");
    return run;
}

}  // namespace platform::kernel::test
