// A full-text query over the registered texts: n-gram lists down to word
// posting lists and text lists, sets combined in key order, candidates verified
// with the skip-ahead substring search. The result stays in the query's own
// memory, which the caller reads one token at a time: a query writes nothing
// into the dictionary.
#pragma once

#include "dictionary.h"

#include <recstore.h>

#include <cstdint>
#include <vector>

namespace platform::recstore {

constexpr int kQueryStateOffset = 160;
constexpr uint32_t kMaxQueryText = 4095;

class Query {
public:
    static Query* Of(const SCquery* q);
    static Query& For(SCquery* q);
    static void End(SCquery* q, Dictionary& d);

    // 1 with results, 0 without.
    int Run(Dictionary& d, const SCquery* q);
    void Rewind() { cursor_ = 0; }
    // The next result token, or -1.
    int32_t Next()
    {
        return cursor_ < result_.size() ? static_cast<int32_t>(result_[cursor_++]) : -1;
    }
    uint32_t ResultCount() const { return static_cast<uint32_t>(result_.size()); }

private:
    using Keys = std::vector<uint32_t>;

    bool QueryAll(Dictionary& d);
    // The text-list keys of the texts with a word matching w (with its markers).
    bool WordSearch(Dictionary& d, const std::vector<uint8_t>& w, Keys& textLists);
    bool SeveralWords(Dictionary& d, const std::vector<uint8_t>& text, const std::vector<uint8_t>& work, Keys& textLists);
    // The union of the lists of every key in keys; false when keys is empty.
    bool UnionDown(Dictionary& d, const Keys& keys, Keys& out);
    // The keys in every one of the lists of keys.
    bool IntersectDown(Dictionary& d, const Keys& keys, Keys& out);
    // The candidates whose record of kind k contains the pattern.
    Keys Verify(Dictionary& d, const Keys& candidates, uint32_t kind, const std::vector<uint8_t>& pattern, bool folded);

    // The result tokens in ascending order, and the next one to hand out.
    Keys result_;
    size_t cursor_ = 0;
    bool exact_ = false;
};

}  // namespace platform::recstore
