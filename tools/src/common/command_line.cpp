#include "command_line.h"

#include <cstdio>
#include <utility>

namespace tools {

CommandLine::CommandLine(std::string name, const std::vector<std::string>& forms, std::string notes)
    : name_(std::move(name))
{
    for (size_t i = 0; i < forms.size(); ++i) {
        usage_ += (i == 0 ? "usage: tools/" : "       tools/") + name_;
        if (!forms[i].empty()) usage_ += " " + forms[i];
        usage_ += "\n";
    }
    usage_ += notes;
}

int CommandLine::Help() const
{
    std::fputs(usage_.c_str(), stdout);
    return 0;
}

int CommandLine::BadUsage(const std::string& what) const
{
    std::fprintf(stderr, "%s: %s\n%s", name_.c_str(), what.c_str(), usage_.c_str());
    return 2;
}

int CommandLine::Fail(const std::string& what) const
{
    std::fprintf(stderr, "%s: %s\n", name_.c_str(), what.c_str());
    return 1;
}

int CommandLine::Run(int argc, char** argv,
                     const std::function<int(const std::vector<std::string>&)>& body) const
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return Help();
    try {
        return body(args);
    } catch (const UsageError& e) {
        return BadUsage(e.what());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace tools
