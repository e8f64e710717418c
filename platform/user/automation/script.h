// Automation scripts: one step a line, arguments split at blanks, quoted
// arguments with \" \\ \n \r \t, '#' comments, and names from define.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user::automation {

struct Step {
    int line = 0;
    std::string verb;               // "wait", "click", ...
    std::vector<std::string> args;  // after define names are replaced by numbers
};

struct ParsedScript {
    std::vector<Step> steps;
};

struct ParseResult {
    std::optional<ParsedScript> script;
    int errorLine = 0;
    std::string error;
};

ParseResult ParseScript(std::string_view text);

// Splits one line into its words; false (with why) on an unterminated quote.
bool SplitLine(std::string_view line, std::vector<std::string>* words, std::string* why);

}  // namespace platform::user::automation
