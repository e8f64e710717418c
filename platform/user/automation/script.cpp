#include "script.h"

#include <cctype>
#include <map>
#include <set>

namespace platform::user::automation {

namespace {

struct Shape {
    size_t min, max;
};

// How many arguments each step takes.
const std::map<std::string, Shape, std::less<>>& Shapes()
{
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"wait", {1, 2}},           {"wait-gone", {1, 2}},       {"click", {1, 1}},
        {"key", {1, 1}},            {"type", {2, 2}},            {"pick", {2, 2}},
        {"check", {2, 2}},          {"point", {3, 4}}, {"hover", {3, 3}},           {"answer", {1, 1}},
        {"expect", {2, 2}},         {"expect-message", {1, 1}},  {"expect-checked", {2, 2}},
        {"expect-enabled", {2, 2}}, {"snapshot", {1, 2}},        {"advance", {1, 1}},
        {"swap-disk", {2, 2}},      {"detach", {0, 0}},          {"define", {2, 2}},
    };
    return shapes;
}

bool IsNumber(const std::string& s)
{
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

bool IsSeconds(const std::string& s)
{
    bool dot = false, digit = false;
    for (char c : s) {
        if (c == '.' && !dot)
            dot = true;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

bool SplitLine(std::string_view line, std::vector<std::string>* words, std::string* why)
{
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        // A '#' that does not begin a number ("#132") begins a comment.
        if (line[i] == '#' && !(i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))))
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    switch (e) {
                    case 'n': word += '\n'; break;
                    case 'r': word += '\r'; break;
                    case 't': word += '\t'; break;
                    case '"': word += '"'; break;
                    case '\\': word += '\\'; break;
                    default: word += '\\'; word += e; break;
                    }
                    continue;
                }
                word += c;
            }
            if (!closed) {
                *why = "unterminated quote";
                return false;
            }
            words->push_back("\x01" + word);  // marks a quoted word
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
            words->push_back(word);
        }
    }
    return true;
}

ParseResult ParseScript(std::string_view text)
{
    ParseResult result;
    ParsedScript script;
    std::map<std::string, std::string> names;
    int lineNo = 0;
    size_t pos = 0;
    auto fail = [&](const std::string& why) {
        result.errorLine = lineNo;
        result.error = why;
        return result;
    };
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string> words;
        std::string why;
        if (!SplitLine(line, &words, &why))
            return fail(why);
        if (words.empty())
            continue;
        std::string verb = words[0];
        if (!verb.empty() && verb[0] == '\x01')
            return fail("a step begins with its name, not a quoted text");
        auto shape = Shapes().find(verb);
        if (shape == Shapes().end())
            return fail("unknown step '" + verb + "'");
        std::vector<std::string> args(words.begin() + 1, words.end());
        if (args.size() < shape->second.min || args.size() > shape->second.max)
            return fail("'" + verb + "' takes " + std::to_string(shape->second.min) +
                        (shape->second.max != shape->second.min ? " to " + std::to_string(shape->second.max) : "") +
                        " arguments");
        if (verb == "define") {
            std::string value = args[1][0] == '\x01' ? args[1].substr(1) : args[1];
            if (!IsNumber(value))
                return fail("define needs a number");
            names[args[0]] = value;
            continue;
        }
        // Control ids may be names from define.
        static const std::set<std::string> idFirst = {"click", "type", "pick", "check", "point", "hover", "expect",
                                                      "expect-checked", "expect-enabled"};
        if (idFirst.count(verb)) {
            auto n = names.find(args[0]);
            if (n != names.end())
                args[0] = n->second;
            if (!IsNumber(args[0]))
                return fail("'" + args[0] + "' is not a control id");
        }
        if (verb == "answer") {
            auto n = names.find(args[0]);
            if (n != names.end())
                args[0] = n->second;
        }
        if ((verb == "wait" || verb == "wait-gone") && args.size() == 2 && !IsSeconds(args[1]))
            return fail("'" + args[1] + "' is not a number of seconds");
        if (verb == "advance" && !IsSeconds(args[0]))
            return fail("'" + args[0] + "' is not a number of seconds");
        if ((verb == "check" || verb == "expect-checked" || verb == "expect-enabled") && args[1] != "on" && args[1] != "off")
            return fail("expected on or off");
        if (verb == "hover" && (!IsNumber(args[1]) || !IsNumber(args[2])))
            return fail("hover needs X and Y");
        if (verb == "point") {
            if (!IsNumber(args[1]) || !IsNumber(args[2]))
                return fail("point needs X and Y");
            if (args.size() == 4 && args[3] != "double")
                return fail("point takes 'double' or nothing after X and Y");
        }
        if (verb == "snapshot" && args.size() == 2 && args[1] != "screen" && args[1] != "window")
            return fail("snapshot takes 'screen' or 'window'");
        // Quoted words lose their mark: only targets care that a caption was quoted.
        for (size_t i = 0; i < args.size(); ++i)
            if (!args[i].empty() && args[i][0] == '\x01' && !((verb == "wait" || verb == "wait-gone") && i == 0))
                args[i] = args[i].substr(1);
        script.steps.push_back({lineNo, verb, args});
    }
    result.script = std::move(script);
    return result;
}

}  // namespace platform::user::automation
