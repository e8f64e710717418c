#include "regedit4.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace platform::kernel::registry {

namespace {

constexpr char kLineEnd[] = "\r\n";
// Hex lists wrap before this column, as regedit writes them.
constexpr size_t kHexLineWidth = 76;
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kHexPrefix = "hex";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The file's lines, with hex continuations (a line ending in a backslash)
// joined to the line after.
std::vector<std::string> LogicalLines(std::string_view text)
{
    std::vector<std::string> lines;
    bool continuing = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        if (continuing) lines.back() += std::string(Trim(line));
        else lines.emplace_back(Trim(line));
        continuing = !lines.back().empty() && lines.back().back() == '\\' && lines.back().front() != '[';
        if (continuing) lines.back().pop_back();
    }
    return lines;
}

// A quoted text at the start of s, escapes undone; s moves past it.
std::optional<std::string> ReadQuoted(std::string_view& s)
{
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\' && i + 1 < s.size()) c = s[++i];
        out += c;
    }
    return std::nullopt;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> ReadHexBytes(std::string_view s)
{
    std::string bytes;
    s = Trim(s);
    while (!s.empty()) {
        s = TrimLeft(s);
        size_t digits = 0;
        unsigned value = 0;
        while (digits < s.size() && HexDigit(s[digits]) >= 0) value = value * 16 + HexDigit(s[digits++]);
        if (digits == 0 || digits > 2) return std::nullopt;
        bytes += static_cast<char>(value);
        s = TrimLeft(s.substr(digits));
        if (s.empty()) break;
        if (s.front() != ',') return std::nullopt;
        s.remove_prefix(1);
    }
    return bytes;
}

std::optional<RegistryValue> ReadValueLine(std::string_view line)
{
    RegistryValue value;
    if (line.front() == '@') {
        line.remove_prefix(1);
    } else {
        std::optional<std::string> name = ReadQuoted(line);
        if (!name) return std::nullopt;
        value.name = std::move(*name);
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=') return std::nullopt;
    line = Trim(line.substr(1));

    if (!line.empty() && line.front() == '"') {
        std::optional<std::string> text = ReadQuoted(line);
        if (!text || !Trim(line).empty()) return std::nullopt;
        value.type = 1;  // REG_SZ
        value.data = std::move(*text) + '\0';
        return value;
    }
    if (line.substr(0, kDwordPrefix.size()) == kDwordPrefix) {
        std::string_view digits = Trim(line.substr(kDwordPrefix.size()));
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        uint32_t n = 0;
        for (char c : digits) {
            if (HexDigit(c) < 0) return std::nullopt;
            n = n * 16 + static_cast<uint32_t>(HexDigit(c));
        }
        value.type = 4;  // REG_DWORD
        for (int i = 0; i < 4; ++i) value.data += static_cast<char>((n >> (8 * i)) & 0xFF);
        return value;
    }
    if (line.substr(0, kHexPrefix.size()) == kHexPrefix) {
        line.remove_prefix(kHexPrefix.size());
        value.type = 3;  // REG_BINARY
        if (!line.empty() && line.front() == '(') {
            size_t close = line.find(')');
            if (close == std::string_view::npos || close < 2 || close > 9) return std::nullopt;
            uint32_t type = 0;
            for (char c : line.substr(1, close - 1)) {
                if (HexDigit(c) < 0) return std::nullopt;
                type = type * 16 + static_cast<uint32_t>(HexDigit(c));
            }
            value.type = type;
            line.remove_prefix(close + 1);
        }
        if (line.empty() || line.front() != ':') return std::nullopt;
        std::optional<std::string> bytes = ReadHexBytes(line.substr(1));
        if (!bytes) return std::nullopt;
        value.data = std::move(*bytes);
        return value;
    }
    return std::nullopt;
}

std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A REG_SZ that reads back the same from its quoted form: one final NUL, no
// other, and nothing that would break the line.
bool FitsQuotedForm(const RegistryValue& value)
{
    if (value.type != 1 || value.data.empty() || value.data.back() != '\0') return false;
    for (size_t i = 0; i + 1 < value.data.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(value.data[i]);
        if (c < 0x20 && c != '\t') return false;
    }
    return true;
}

void FormatValue(const RegistryValue& value, std::string& out)
{
    std::string line = value.name.empty() ? "@=" : Quote(value.name) + "=";
    if (FitsQuotedForm(value)) {
        out += line + Quote(std::string_view(value.data).substr(0, value.data.size() - 1)) + kLineEnd;
        return;
    }
    if (value.type == 4 && value.data.size() == 4) {
        uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = n * 256 + static_cast<unsigned char>(value.data[i]);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", n);
        out += line + std::string(kDwordPrefix) + digits + kLineEnd;
        return;
    }
    line += std::string(kHexPrefix);
    if (value.type != 3) {
        char type[16];
        std::snprintf(type, sizeof type, "(%x)", static_cast<unsigned>(value.type));
        line += type;
    }
    line += ':';
    for (size_t i = 0; i < value.data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(value.data[i]));
        bool last = i + 1 == value.data.size();
        if (line.size() + (last ? 2 : 3) > kHexLineWidth) {
            out += line + "\\" + kLineEnd;
            line = "  ";
        }
        line += byte;
        if (!last) line += ',';
    }
    out += line + kLineEnd;
}

}  // namespace

std::vector<Regedit4Key> ParseRegedit4(std::string_view text)
{
    std::vector<Regedit4Key> keys;
    bool inKey = false;
    for (const std::string& line : LogicalLines(text)) {
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.rfind(']');
            std::string name = line.substr(1, close == std::string::npos || close < 1 ? std::string::npos : close - 1);
            inKey = !name.empty() && name.front() != '-';
            if (inKey) keys.push_back({std::move(name), {}});
            continue;
        }
        if (!inKey || (line.front() != '"' && line.front() != '@')) continue;
        if (std::optional<RegistryValue> value = ReadValueLine(line)) keys.back().values.push_back(std::move(*value));
    }
    return keys;
}

void FormatRegedit4(const RegistryKey& key, const std::string& fullName, bool includeSelf, std::string& out)
{
    if (includeSelf || !key.values.empty()) {
        out += kLineEnd;
        out += "[" + fullName + "]" + kLineEnd;
        for (const RegistryValue& value : key.values) FormatValue(value, out);
    }
    for (const auto& subkey : key.subkeys) FormatRegedit4(*subkey, fullName + "\\" + subkey->name, true, out);
}

}  // namespace platform::kernel::registry
