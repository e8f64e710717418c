#include "words.h"

namespace platform::recstore {

std::vector<std::vector<uint8_t>> SplitWords(const std::vector<uint8_t>& text, size_t wordLimit)
{
    std::vector<std::vector<uint8_t>> words;
    size_t i = 0, n = text.size();
    while (i < n) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        std::vector<uint8_t> word;
        word.reserve(16);
        word.push_back(kWordStart);
        if (IsWordChar(text[i])) {
            size_t start = i;
            while (i < n && IsWordChar(text[i])) {
                if (i - start < wordLimit)
                    word.push_back(Upper(text[i]));
                ++i;
            }
        } else {
            word.push_back(text[i++]);
        }
        word.push_back(kWordEnd);
        words.push_back(std::move(word));
    }
    return words;
}

SubstringSearch::SubstringSearch(const std::vector<uint8_t>& pattern, bool folded) : pattern_(pattern), folded_(folded)
{
    uint32_t m = static_cast<uint32_t>(pattern_.size());
    for (uint32_t& s : shift_)
        s = m;
    for (uint32_t i = 0; i < m; ++i) {
        shift_[pattern_[i]] = m - 1 - i;
        shift_[Upper(pattern_[i])] = m - 1 - i;
    }
}

bool SubstringSearch::In(const std::vector<uint8_t>& text) const
{
    long m = static_cast<long>(pattern_.size()), n = static_cast<long>(text.size());
    if (m == 0)
        return true;
    if (m > n)
        return false;
    auto at = [&](long k) { return folded_ ? Upper(text[k]) : text[k]; };
    long i = m - 1, j = m - 1;
    while (j < n) {
        if (pattern_[i] == at(j)) {
            if (i == 0)
                return true;
            --i;
            --j;
            continue;
        }
        long d = m - 1 - i;
        if (j + d == n - 1)
            return false;
        long b = shift_[at(j + d + 1)];
        j = b > d + 1 ? j + b : j + d + 1;
        i = m - 1;
    }
    return false;
}

}  // namespace platform::recstore
