// The bracketed commands Program Manager takes in an execute transaction:
//
//   [Name (arg, arg, ...)][Name2 (...)] ...
//
// Blanks around names and arguments do not count. An argument is the text
// up to the next comma or the closing parenthesis outside double quotes; one
// that is a single quoted text loses its quotes, any other keeps its text as
// it is (a command line such as "C:\TW\TW.EXE" /U stays whole). A command
// without parentheses has no arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dde::progman {

struct Command {
    std::string name;
    std::vector<std::string> args;
};

// Nothing when the text is not a list of well-formed commands (an unclosed
// bracket, parenthesis or quote, text between commands).
std::optional<std::vector<Command>> ParseCommands(std::string_view text);

}  // namespace platform::dde::progman
