// How texts split into words, the same when indexing and when querying:
// spaces are 0x09-0x0D and 0x20; a run of '0'-'9', 'A'-'Z', 'a'-'z' is one word,
// upper-cased; any other byte (0x80-0xFF included) is a word of its own, kept
// as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::recstore {

constexpr uint8_t kWordStart = 0x02;
constexpr uint8_t kWordEnd = 0x03;
// In a text longer than one record, a word keeps only its first 64 characters.
constexpr size_t kLongTextWordLimit = 64;

inline bool IsSpace(uint8_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }
inline bool IsWordChar(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// The words of a text, each between the bytes 0x02 and 0x03.
std::vector<std::vector<uint8_t>> SplitWords(const std::vector<uint8_t>& text, size_t wordLimit);

// Unsigned bytes make the n-gram values, so that no byte reaches the kind.
inline uint32_t UnigramKey(uint8_t c) { return 1u << 24 | c; }
inline uint32_t BigramKey(uint8_t a, uint8_t b) { return 2u << 24 | a | static_cast<uint32_t>(b) << 8; }
inline uint32_t TrigramKey(uint8_t a, uint8_t b, uint8_t c)
{
    return 3u << 24 | a | static_cast<uint32_t>(b) << 8 | static_cast<uint32_t>(c) << 16;
}

// The skip-ahead search for pattern in text; folded upper-cases the text's letters.
class SubstringSearch {
public:
    SubstringSearch(const std::vector<uint8_t>& pattern, bool folded);
    bool In(const std::vector<uint8_t>& text) const;

private:
    std::vector<uint8_t> pattern_;
    bool folded_;
    uint32_t shift_[256];
};

}  // namespace platform::recstore
