#include "ini_document.h"

#include "name_folding.h"

namespace platform::kernel::profile {

namespace {

constexpr size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

IniDocument::Line IniDocument::Classify(std::string text)
{
    Line line;
    std::string_view t = Trim(text);
    if (t.empty()) {
        line.kind = Kind::Blank;
    } else if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (t.front() == '[') {
        // A header without its closing bracket still opens a section, named by
        // the rest of the line.
        std::string_view name = t.substr(1);
        size_t close = name.find(']');
        if (close != npos) name = name.substr(0, close);
        line.kind = Kind::Section;
        line.name = std::string(Trim(name));
    } else {
        line.kind = Kind::Entry;
        size_t eq = t.find('=');
        line.hasEquals = eq != npos;
        line.name = std::string(Trim(t.substr(0, eq)));
        if (line.hasEquals) line.value = std::string(Trim(t.substr(eq + 1)));
    }
    line.text = std::move(text);
    return line;
}

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument doc;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == npos) end = text.size();
        doc.lines_.push_back(Classify(std::string(text.substr(pos, end - pos))));
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return doc;
}

std::string IniDocument::Serialize() const
{
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

size_t IniDocument::FindSection(std::string_view section) const
{
    std::string_view name = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, name)) return i;
    return npos;
}

size_t IniDocument::SectionEnd(size_t h) const
{
    size_t i = h + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

size_t IniDocument::InsertPoint(size_t h) const
{
    size_t end = SectionEnd(h);
    while (end > h + 1 && lines_[end - 1].kind == Kind::Blank) --end;
    return end;
}

size_t IniDocument::AppendSection(std::string_view section)
{
    // A new section is set off from the one before by a blank line.
    if (!lines_.empty() && lines_.back().kind != Kind::Blank) lines_.push_back(Classify(""));
    lines_.push_back(Classify("[" + std::string(Trim(section)) + "]"));
    return lines_.size() - 1;
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind != Kind::Section) continue;
        bool seen = false;
        for (const std::string& n : names) seen = seen || SameName(n, line.name);
        if (!seen) names.push_back(line.name);
    }
    return names;
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != npos; }

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const
{
    std::vector<std::string> keys;
    size_t h = FindSection(section);
    if (h == npos) return keys;
    // A line without a key name ("=x") has no place in a list of names
    // ended by NULs: it would end the list there.
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i)
        if (lines_[i].kind == Kind::Entry && !lines_[i].name.empty()) keys.push_back(lines_[i].name);
    return keys;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const
{
    size_t h = FindSection(section);
    if (h == npos) return std::nullopt;
    std::string_view name = Trim(key);
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != Kind::Entry || !SameName(line.name, name)) continue;
        std::string_view v = line.value;
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return std::string(v);
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::SectionEntries(std::string_view section) const
{
    std::vector<std::string> entries;
    size_t h = FindSection(section);
    if (h == npos) return entries;
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != Kind::Entry) continue;
        entries.push_back(line.hasEquals ? line.name + "=" + line.value : line.name);
    }
    return entries;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view name = Trim(key);
    size_t h = FindSection(section);
    if (h == npos) h = AppendSection(section);
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
        Line& line = lines_[i];
        if (line.kind == Kind::Entry && SameName(line.name, name)) {
            // The key keeps the spelling it has in the file.
            line = Classify(line.name + "=" + std::string(value));
            return;
        }
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(InsertPoint(h)),
                  Classify(std::string(name) + "=" + std::string(value)));
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    size_t h = FindSection(section);
    if (h == npos) return false;
    std::string_view name = Trim(key);
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
        if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, name)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool IniDocument::DeleteSection(std::string_view section)
{
    size_t h = FindSection(section);
    if (h == npos) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(h),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
    return true;
}

void IniDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& entries)
{
    size_t h = FindSection(section);
    if (h == npos) {
        h = AppendSection(section);
    } else {
        for (size_t i = SectionEnd(h); i-- > h + 1;)
            if (lines_[i].kind == Kind::Entry) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    size_t at = InsertPoint(h);
    for (const std::string& entry : entries) {
        Line line = Classify(entry);
        // Only entries belong in a section's body; a header or comment handed
        // in as an entry would change what the file means.
        if (line.kind != Kind::Entry) continue;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at++), std::move(line));
    }
}

}  // namespace platform::kernel::profile
