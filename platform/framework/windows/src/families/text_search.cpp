#include "text_search.h"

#include <winbase.h>

#include <algorithm>

namespace platform::afx {

namespace {

std::vector<bool> CharacterStarts(const std::string& text)
{
    std::vector<bool> starts(text.size() + 1, false);
    for (size_t i = 0; i < text.size(); ++i) {
        starts[i] = true;
        if (::IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) ++i;
    }
    starts[text.size()] = true;
    return starts;
}

std::string Upper(std::string text)
{
    if (!text.empty()) ::CharUpperBuff(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

TextSearch::TextSearch(const std::string& text, const std::string& what, bool matchCase, bool wholeWord)
    : text_(matchCase ? text : Upper(text)),
      what_(matchCase ? what : Upper(what)),
      starts_(CharacterStarts(text)),
      wholeWord_(wholeWord)
{
}

bool TextSearch::IsWordCharacter(size_t at) const
{
    // A double-byte character is no letter of a single-byte word.
    if (at >= text_.size() || !starts_[at] || ::IsDBCSLeadByte(static_cast<BYTE>(text_[at]))) return false;
    const char c = text_[at];
    return c == '_' || ::IsCharAlphaNumeric(c);
}

bool TextSearch::MatchesAt(size_t at) const
{
    if (what_.empty() || at + what_.size() > text_.size() || !starts_[at] || !starts_[at + what_.size()])
        return false;
    if (text_.compare(at, what_.size(), what_) != 0) return false;
    if (!wholeWord_) return true;
    if (IsWordCharacter(at + what_.size())) return false;
    if (at == 0) return true;
    size_t before = at - 1;
    while (before > 0 && !starts_[before]) --before;
    return !IsWordCharacter(before);
}

std::optional<size_t> TextSearch::FirstIn(size_t from, size_t to) const
{
    for (size_t at = from; at < std::min(to, text_.size()); ++at)
        if (MatchesAt(at)) return at;
    return std::nullopt;
}

std::optional<size_t> TextSearch::LastIn(size_t from, size_t to) const
{
    for (size_t at = std::min(to, text_.size()); at > from; --at)
        if (MatchesAt(at - 1)) return at - 1;
    return std::nullopt;
}

size_t TextSearch::NextStart(size_t at) const
{
    do {
        ++at;
    } while (at < text_.size() && !starts_[at]);
    return std::min(at, text_.size());
}

}  // namespace platform::afx
