#include "commands.h"

namespace platform::dde::progman {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string Unquote(const std::string& arg)
{
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"' &&
        arg.find('"', 1) == arg.size() - 1)
        return arg.substr(1, arg.size() - 2);
    return arg;
}

}  // namespace

std::optional<std::vector<Command>> ParseCommands(std::string_view text)
{
    std::vector<Command> commands;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (IsBlank(text[i]) || text[i] == '\0')) ++i;
        if (i == text.size())
            return commands;
        if (text[i] != '[')
            return std::nullopt;
        ++i;
        Command command;
        size_t nameStart = i;
        while (i < text.size() && text[i] != '(' && text[i] != ']' && text[i] != '"' && text[i] != '[') ++i;
        if (i == text.size() || text[i] == '"' || text[i] == '[')
            return std::nullopt;
        command.name = Trim(text.substr(nameStart, i - nameStart));
        if (command.name.empty())
            return std::nullopt;
        if (text[i] == '(') {
            ++i;
            std::string arg;
            bool quoted = false, closed = false;
            for (; i < text.size(); ++i) {
                char c = text[i];
                if (c == '"') {
                    quoted = !quoted;
                    arg.push_back(c);
                } else if (!quoted && (c == ',' || c == ')')) {
                    command.args.push_back(Unquote(Trim(arg)));
                    arg.clear();
                    if (c == ')') {
                        closed = true;
                        ++i;
                        break;
                    }
                } else {
                    arg.push_back(c);
                }
            }
            if (!closed)
                return std::nullopt;
            // "()" holds no argument rather than one empty one.
            if (command.args.size() == 1 && command.args[0].empty())
                command.args.clear();
            while (i < text.size() && IsBlank(text[i])) ++i;
        }
        if (i == text.size() || text[i] != ']')
            return std::nullopt;
        ++i;
        commands.push_back(std::move(command));
    }
}

}  // namespace platform::dde::progman
