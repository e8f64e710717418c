// The one command-line skeleton of the tools: how a tool shows its usage,
// says what went wrong and ends. Scripts outside the repository rely on it:
//   --help (or -h) first      the usage on standard output, exit 0
//   a command line it cannot take   "NAME: what", then the usage, on standard error, exit 2
//   a failure                 "NAME: what" on standard error, exit 1
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

// Thrown where a tool finds its command line wrong: exit 2, with the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown where a tool cannot do what it was asked: exit 1.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // forms: the ways to call the tool, each after "tools/NAME" (a form may
    // go on over further lines); notes: lines printed after the forms.
    CommandLine(std::string name, const std::vector<std::string>& forms, std::string notes = {});

    const std::string& Name() const { return name_; }
    // "usage: tools/NAME FORM" and "       tools/NAME FORM" lines, then the notes.
    const std::string& Usage() const { return usage_; }

    // The usage on standard output; 0.
    int Help() const;
    // "NAME: what" and the usage on standard error; 2.
    int BadUsage(const std::string& what) const;
    // "NAME: what" on standard error; 1.
    int Fail(const std::string& what) const;

    // The tool's main. --help or -h as the first argument prints the usage;
    // otherwise body runs over the arguments after the program's name and
    // gives the exit code. A UsageError, a Failure or any other exception
    // out of body ends the tool as above.
    int Run(int argc, char** argv, const std::function<int(const std::vector<std::string>&)>& body) const;

private:
    std::string name_;
    std::string usage_;
};

}  // namespace tools
