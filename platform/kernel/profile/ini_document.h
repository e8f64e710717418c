// One INI file as text lines, read and edited with the rules of the Windows
// private-profile functions: section and key names match without regard to
// case, the first match wins, and an edit touches only the lines it must, so
// that comments, blank lines, duplicate keys and lines the functions do not
// understand survive a rewrite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel::profile {

class IniDocument {
public:
    // Accepts CR LF, LF or CR line ends, with or without a final line end.
    static IniDocument Parse(std::string_view text);
    // Every line ended by CR LF.
    std::string Serialize() const;

    // Distinct section names in file order, each as its first header spells it.
    std::vector<std::string> SectionNames() const;
    bool HasSection(std::string_view section) const;
    // The key names of the first section of that name, in file order,
    // duplicates included; empty when the section is missing.
    std::vector<std::string> KeyNames(std::string_view section) const;
    // The value of the first matching key: blanks trimmed, one pair of
    // surrounding quotes removed. Empty when section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The entries of the first matching section as "key=value" texts (a line
    // without '=' as it stands), comments and blank lines left out.
    std::vector<std::string> SectionEntries(std::string_view section) const;

    // Sets the first matching key, or adds the key at the end of the section,
    // or the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // False when there was nothing to delete.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    // Replaces every entry of the first matching section (comments stay), or
    // adds the section.
    void ReplaceSection(std::string_view section, const std::vector<std::string>& entries);

private:
    enum class Kind { Blank, Comment, Section, Entry };
    struct Line {
        std::string text;
        Kind kind = Kind::Blank;
        std::string name;   // section name or key, trimmed
        std::string value;  // entry value, trimmed (quotes kept)
        bool hasEquals = false;
    };
    static Line Classify(std::string text);
    // Index of the first header of that name, or npos.
    size_t FindSection(std::string_view section) const;
    // One past the last line of the section whose header is at index h.
    size_t SectionEnd(size_t h) const;
    // Where a new entry of the section at h goes: after its last non-blank line.
    size_t InsertPoint(size_t h) const;
    size_t AppendSection(std::string_view section);

    std::vector<Line> lines_;
};

}  // namespace platform::kernel::profile
