// The machine's ANSI code page: which bytes lead a double-byte character, and
// conversion between code-page text and the host's Unicode (UTF-8, UTF-32).
#pragma once

#include <windef.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::machine {

class CodePage {
public:
    static constexpr UINT Utf8 = 65001;

    explicit CodePage(UINT id);

    UINT Id() const { return id_; }
    bool IsDoubleByte() const { return lead_[0] <= lead_[1] || lead_[2] <= lead_[3]; }
    bool IsLeadByte(BYTE b) const {
        return (b >= lead_[0] && b <= lead_[1]) || (b >= lead_[2] && b <= lead_[3]);
    }
    // The length in bytes of the character at text[i] (1 or 2); a lead byte at
    // the end of the text counts as one character.
    size_t CharLength(std::string_view text, size_t i) const;

    // Empty when the input is not valid text of that encoding or a character has
    // no counterpart (unmappable characters are never silently replaced here).
    std::optional<std::u32string> ToUnicode(std::string_view text) const;
    std::optional<std::string> FromUnicode(std::u32string_view text) const;
    std::optional<std::string> ToUtf8(std::string_view text) const;
    std::optional<std::string> FromUtf8(std::string_view utf8) const;

    // The same conversions with unmappable characters replaced by '?', as
    // Windows' default character does.
    std::u32string ToUnicodeLossy(std::string_view text) const;
    std::string FromUnicodeLossy(std::u32string_view text) const;

private:
    UINT id_;
    BYTE lead_[4] = {1, 0, 1, 0};  // two inclusive lead-byte ranges; empty when lo > hi
};

// UTF-8 helpers for the host side.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// Simple case folding to upper case, as Windows compares file names: ASCII,
// Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width Latin letters.
char32_t FoldUpper(char32_t c);
char32_t FoldLower(char32_t c);
bool EqualsFolded(std::u32string_view a, std::u32string_view b);

}  // namespace platform::machine
