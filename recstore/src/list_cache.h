// The entries of token lists that have been read, kept in memory so that a
// list walked again (the n-gram, posting and text lists of a query) is found
// without a symbol-table descent or a heap page. The dictionary keeps it true:
// an append adds to a cached list, creating or freeing a list drops it, and a
// load starts it empty. Lists of one entry (most text lists) are kept apart,
// in less memory; past a bound the whole cache is let go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace platform::recstore {

// A map from u32 to u32 in one array (linear probing, deletion by moving the
// entries behind back), for the many lists of one entry a query reads: no
// allocation for each. The key 0xFFFFFFFF, the symbol table's sentinel, marks
// an empty place.
class SingleMap {
public:
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;

    const uint32_t* Find(uint32_t key) const
    {
        if (size_ == 0)
            return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key)
                return &values_[i];
            if (keys_[i] == kEmpty)
                return nullptr;
        }
    }
    // Adds or replaces; true when the key is new.
    bool Put(uint32_t key, uint32_t value)
    {
        if (Full(size_ + 1, keys_.size()))
            Grow(keys_.empty() ? 1024 : 2 * keys_.size());
        size_t i = Home(key);
        while (keys_[i] != kEmpty && keys_[i] != key)
            i = (i + 1) & mask_;
        bool added = keys_[i] == kEmpty;
        if (added)
            ++size_;
        keys_[i] = key;
        values_[i] = value;
        return added;
    }
    // Starts bringing the place of key into the processor's cache.
    void Prefetch(uint32_t key) const
    {
        if (!keys_.empty()) {
            __builtin_prefetch(&keys_[Home(key)]);
            __builtin_prefetch(&values_[Home(key)]);
        }
    }
    bool Erase(uint32_t key)
    {
        if (size_ == 0)
            return false;
        size_t i = Home(key);
        while (keys_[i] != key) {
            if (keys_[i] == kEmpty)
                return false;
            i = (i + 1) & mask_;
        }
        // The entries behind it that would no longer be found move into the gap.
        for (size_t gap = i, j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            if (keys_[j] == kEmpty) {
                keys_[gap] = kEmpty;
                break;
            }
            size_t home = Home(keys_[j]);
            bool between = gap <= j ? (home > gap && home <= j) : (home > gap || home <= j);
            if (!between) {
                keys_[gap] = keys_[j];
                values_[gap] = values_[j];
                gap = j;
            }
        }
        --size_;
        return true;
    }
    void Clear()
    {
        keys_.clear();
        values_.clear();
        mask_ = 0;
        shift_ = 32;
        size_ = 0;
    }
    size_t Size() const { return size_; }
    void Reserve(size_t n)
    {
        size_t capacity = keys_.empty() ? 1024 : keys_.size();
        while (Full(n, capacity))
            capacity *= 2;
        if (capacity > keys_.size())
            Grow(capacity);
    }

private:
    // The high bits of the product: they depend on every bit of the key.
    size_t Home(uint32_t key) const { return static_cast<uint32_t>(key * 0x9E3779B1u) >> shift_; }
    // At most three places in four taken: runs stay short.
    static bool Full(size_t n, size_t capacity) { return 4 * n > 3 * capacity; }
    void Grow(size_t capacity)
    {
        std::vector<uint32_t> keys = std::move(keys_), values = std::move(values_);
        keys_.assign(capacity, kEmpty);
        values_.assign(capacity, 0);
        mask_ = capacity - 1;
        shift_ = 32;
        for (size_t c = capacity; c > 1; c /= 2)
            --shift_;
        size_ = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty)
                Put(keys[i], values[i]);
    }

    std::vector<uint32_t> keys_, values_;
    size_t mask_ = 0, size_ = 0;
    int shift_ = 32;
};

class ListCache {
public:
    // Adds the cached entries of key behind entries; false when not cached.
    bool Get(uint32_t key, std::vector<uint32_t>& entries) const
    {
        if (const uint32_t* one = singleKinds_[key >> 24] ? single_.Find(key) : nullptr) {
            entries.push_back(*one);
            return true;
        }
        if (const uint32_t* at = manyKinds_[key >> 24] ? many_.Find(key) : nullptr) {
            const std::vector<uint32_t>& list = lists_[*at];
            entries.insert(entries.end(), list.begin(), list.end());
            return true;
        }
        return false;
    }
    // Whether any list of key's kind (its top byte) is cached: when none is,
    // a walk through many keys of that kind need not look each one up.
    bool HoldsKind(uint32_t key) const { return singleKinds_[key >> 24] != 0 || manyKinds_[key >> 24] != 0; }
    // Whether a batch of count lists of key's kind read together is to be
    // kept. A large batch is kept only when one of its kind was read before:
    // a process that asks one query over many texts, or a query for every
    // text, would otherwise pay for filling a cache that it never reads again.
    bool Admits(uint32_t key, size_t count)
    {
        if (count < kLargeBatch || largeSeen_[key >> 24])
            return true;
        largeSeen_[key >> 24] = true;
        return false;
    }
    // Whether key is cached, and then whether it has entries.
    bool Known(uint32_t key, bool& any) const
    {
        if (single_.Find(key)) {
            any = true;
            return true;
        }
        if (const uint32_t* at = many_.Find(key)) {
            any = !lists_[*at].empty();
            return true;
        }
        return false;
    }
    // Ahead of putting or getting the list of key.
    void Prefetch(uint32_t key) const { single_.Prefetch(key); }
    // Room for n more lists of one entry without growing on the way.
    void Expect(size_t n) { single_.Reserve(single_.Size() + n); }
    void Put(uint32_t key, const uint32_t* entries, size_t count)
    {
        if (key == SingleMap::kEmpty)
            return;  // the sentinel is no list
        if (bytes_ > kMostBytes)
            LetGo();
        if (manyKinds_[key >> 24] && many_.Find(key))
            Drop(key);
        if (count == 1) {
            if (single_.Put(key, entries[0])) {
                bytes_ += kSingleBytes;
                ++singleKinds_[key >> 24];
            }
        } else {
            if (singleKinds_[key >> 24] && single_.Erase(key)) {
                bytes_ -= kSingleBytes;
                --singleKinds_[key >> 24];
            }
            AddList(key, std::vector<uint32_t>(entries, entries + count));
        }
    }
    // The list of key got token at its end.
    void Appended(uint32_t key, uint32_t token)
    {
        if (const uint32_t* one = single_.Find(key)) {
            uint32_t first = *one;
            single_.Erase(key);
            bytes_ -= kSingleBytes;
            --singleKinds_[key >> 24];
            AddList(key, {first, token});
        } else if (const uint32_t* at = many_.Find(key)) {
            lists_[*at].push_back(token);
            bytes_ += 4;
        }
    }
    void Drop(uint32_t key)
    {
        if (single_.Erase(key)) {
            bytes_ -= kSingleBytes;
            --singleKinds_[key >> 24];
        } else if (const uint32_t* at = many_.Find(key)) {
            uint32_t index = *at;
            bytes_ -= kListBytes + 4 * lists_[index].size();
            std::vector<uint32_t>().swap(lists_[index]);
            unused_.push_back(index);
            many_.Erase(key);
            --manyKinds_[key >> 24];
        }
    }
    // Lets every list go and forgets which kinds were read in large batches.
    void Clear()
    {
        LetGo();
        std::fill(std::begin(largeSeen_), std::end(largeSeen_), false);
    }
    // Lets every list go.
    void LetGo()
    {
        single_.Clear();
        many_.Clear();
        lists_.clear();
        unused_.clear();
        bytes_ = 0;
        std::fill(std::begin(singleKinds_), std::end(singleKinds_), 0u);
        std::fill(std::begin(manyKinds_), std::end(manyKinds_), 0u);
    }

private:
    void AddList(uint32_t key, std::vector<uint32_t> list)
    {
        bytes_ += kListBytes + 4 * list.size();
        uint32_t index;
        if (!unused_.empty()) {
            index = unused_.back();
            unused_.pop_back();
            lists_[index] = std::move(list);
        } else {
            index = static_cast<uint32_t>(lists_.size());
            lists_.push_back(std::move(list));
        }
        if (many_.Put(key, index))
            ++manyKinds_[key >> 24];
    }

    // What an entry costs, near enough, and the most the cache holds.
    static constexpr size_t kSingleBytes = 16, kListBytes = 48, kMostBytes = size_t{24} << 20;
    SingleMap single_;
    // Lists of more entries: the key's place in lists_ (places of dropped lists are taken again).
    SingleMap many_;
    std::vector<std::vector<uint32_t>> lists_;
    std::vector<uint32_t> unused_;
    size_t bytes_ = 0;
    // Lists cached, by kind: of one entry, and of more.
    uint32_t singleKinds_[256] = {}, manyKinds_[256] = {};
    // Kinds of which a large batch was read since the cache was cleared.
    static constexpr size_t kLargeBatch = 4096;
    bool largeSeen_[256] = {};
};

}  // namespace platform::recstore
