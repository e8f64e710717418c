#include "machine/short_names.h"

#include "machine/codepage.h"
#include "machine/machine.h"
#include "machine/metadata.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform::machine {
namespace {

constexpr std::string_view kAliasStore = "aliases";

bool IsShortChar(char32_t c) {
    if (c >= 0x80) return true;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return true;
    return std::u32string_view(U"!#$%&'()-@^_`{}~").find(c) != std::u32string_view::npos;
}

// What a long name contributes to its alias: blanks and dots dropped, the
// characters 8.3 names cannot hold replaced by '_', letters in upper case.
std::u32string AliasPart(std::u32string_view s, size_t limit) {
    std::u32string out;
    for (char32_t c : s) {
        if (out.size() == limit) break;
        if (c == U' ' || c == U'.') continue;
        if (!IsShortChar(c)) c = U'_';
        out.push_back(FoldUpper(c));
    }
    return out;
}

using Aliases = std::map<std::string, std::string>;  // alias (upper case) -> long name

Aliases ReadAliases(const fs::path& dir) {
    Aliases aliases;
    auto text = metadata::Get(dir, kAliasStore);
    if (!text) return aliases;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos) aliases[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return aliases;
}

}  // namespace

bool IsShortName(std::u32string_view name) {
    if (name == U"." || name == U"..") return true;
    size_t dot = name.find(U'.');
    std::u32string_view base = name.substr(0, dot);
    std::u32string_view ext = dot == std::u32string_view::npos ? U"" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (ext.find(U'.') != std::u32string_view::npos) return false;
    for (char32_t c : base) {
        if (!IsShortChar(c)) return false;
    }
    for (char32_t c : ext) {
        if (!IsShortChar(c)) return false;
    }
    return true;
}

std::string ShortNameOf(const fs::path& dir, const std::string& name) {
    auto wide = DecodeUtf8(name);
    if (!wide) return name;
    if (IsShortName(*wide)) {
        // FAT keeps 8.3 names in upper case (a name in other case has a long
        // entry beside it); NTFS gives such a name no alias at all.
        bool fat = true;
        try {
            fat = !Machine::Current().IsNT();
        } catch (const std::exception&) {
        }
        if (!fat) return name;
        std::u32string upper;
        for (char32_t c : *wide) upper.push_back(FoldUpper(c));
        return EncodeUtf8(upper);
    }

    Aliases aliases = ReadAliases(dir);
    std::error_code ec;
    // Aliases of names that are gone free their numbers for new names.
    for (auto it = aliases.begin(); it != aliases.end();) {
        if (it->second == name) return it->first;
        if (!fs::exists(fs::symlink_status(dir / it->second, ec))) it = aliases.erase(it);
        else ++it;
    }
    std::set<std::u32string> taken;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto entry = DecodeUtf8(it->path().filename().string())) {
            std::u32string folded;
            for (char32_t c : *entry) folded.push_back(FoldUpper(c));
            taken.insert(folded);
        }
    }
    for (auto& [alias, _] : aliases) taken.insert(*DecodeUtf8(alias));

    size_t dot = wide->rfind(U'.');
    if (dot == 0) dot = std::u32string::npos;  // ".profile" has no extension
    std::u32string base = AliasPart(std::u32string_view(*wide).substr(0, dot), 8);
    std::u32string ext;
    if (dot != std::u32string::npos) ext = AliasPart(std::u32string_view(*wide).substr(dot + 1), 3);
    if (base.empty()) base.push_back(U'_');
    std::string chosen;
    for (unsigned n = 1; n < 1000000; ++n) {
        std::u32string number = U"~";
        for (char c : std::to_string(n)) number.push_back(static_cast<char32_t>(c));
        size_t keep = std::min<size_t>(base.size(), 8 - number.size());
        std::u32string alias(base, 0, std::min<size_t>(keep, 6));
        alias += number;
        if (!ext.empty()) alias += U"." + ext;
        if (!taken.count(alias)) {
            chosen = EncodeUtf8(alias);
            break;
        }
    }
    aliases[chosen] = name;
    std::string text;
    for (auto& [alias, longName] : aliases) text += alias + "\t" + longName + "\n";
    metadata::Set(dir, kAliasStore, text);
    return chosen;
}

namespace {

std::optional<std::string> StoredLongName(const fs::path& dir, std::u32string_view alias) {
    for (auto& [shortName, longName] : ReadAliases(dir)) {
        auto wide = DecodeUtf8(shortName);
        if (!wide || !EqualsFolded(*wide, alias)) continue;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(dir / longName, ec))) return longName;
    }
    return std::nullopt;
}

// Whether name has the form of a made alias: a valid 8.3 name whose base
// ends in "~" and digits.
bool LooksLikeAlias(std::u32string_view name) {
    if (!IsShortName(name)) return false;
    std::u32string_view base = name.substr(0, name.find(U'.'));
    size_t tilde = base.rfind(U'~');
    if (tilde == std::u32string_view::npos || tilde + 1 == base.size()) return false;
    for (char32_t c : base.substr(tilde + 1)) {
        if (c < U'0' || c > U'9') return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> LongNameOf(const fs::path& dir, std::u32string_view alias) {
    if (auto stored = StoredLongName(dir, alias)) return stored;
    if (!LooksLikeAlias(alias)) return std::nullopt;
    // Names made on the host, not through the layer, have no alias yet: they
    // get theirs now, in name order, as a listing of the folder would give
    // them, and the alias asked for is looked for again.
    std::vector<std::string> longNames;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        auto wide = DecodeUtf8(name);
        if (wide && !IsShortName(*wide)) longNames.push_back(name);
    }
    if (longNames.empty()) return std::nullopt;
    std::sort(longNames.begin(), longNames.end());
    Aliases known = ReadAliases(dir);
    std::set<std::string> aliased;
    for (auto& [_, longName] : known) aliased.insert(longName);
    bool made = false;
    for (const std::string& name : longNames) {
        if (aliased.count(name)) continue;
        ShortNameOf(dir, name);
        made = true;
    }
    return made ? StoredLongName(dir, alias) : std::nullopt;
}

}  // namespace platform::machine
