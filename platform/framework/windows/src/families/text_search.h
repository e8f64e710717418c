// Where a text of the machine's code page holds what is looked for: with or
// without regard to case, as a whole word or anywhere, and never starting or
// ending inside a double-byte character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::afx {

class TextSearch {
public:
    TextSearch(const std::string& text, const std::string& what, bool matchCase, bool wholeWord);

    // A whole word is not preceded or followed by a letter, a digit or an
    // underscore of the code page.
    bool MatchesAt(size_t at) const;
    // The first match starting in [from, to).
    std::optional<size_t> FirstIn(size_t from, size_t to) const;
    // The last match starting in [from, to).
    std::optional<size_t> LastIn(size_t from, size_t to) const;
    // Where the character after the one at `at` starts.
    size_t NextStart(size_t at) const;
    size_t Size() const { return text_.size(); }

private:
    bool IsWordCharacter(size_t at) const;

    std::string text_, what_;  // upper case both, when case does not matter
    std::vector<bool> starts_;  // where each character starts, and the end
    bool wholeWord_;
};

}  // namespace platform::afx
