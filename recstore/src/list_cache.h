// The entries of token lists that have been read, kept in memory so that a
// list walked again (the n-gram, posting and text lists of a query) is found
// without a symbol-table descent or a heap page. The dictionary keeps it true:
// an append adds to a cached list, creating or freeing a list drops it, and a
// load starts it empty. Lists of one entry (most text lists) are kept apart,
// in less memory; past a bound the whole cache is let go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::recstore {

class ListCache {
public:
    // Adds the cached entries of key behind entries; false when not cached.
    bool Get(uint32_t key, std::vector<uint32_t>& entries) const
    {
        if (auto one = single_.find(key); one != single_.end()) {
            entries.push_back(one->second);
            return true;
        }
        if (auto many = lists_.find(key); many != lists_.end()) {
            entries.insert(entries.end(), many->second.begin(), many->second.end());
            return true;
        }
        return false;
    }
    // Whether key is cached, and then whether it has entries.
    bool Known(uint32_t key, bool& any) const
    {
        if (single_.count(key)) {
            any = true;
            return true;
        }
        if (auto many = lists_.find(key); many != lists_.end()) {
            any = !many->second.empty();
            return true;
        }
        return false;
    }
    void Put(uint32_t key, const uint32_t* entries, size_t count)
    {
        Drop(key);
        if (bytes_ > kMostBytes)
            Clear();
        if (count == 1) {
            single_.emplace(key, entries[0]);
            bytes_ += kSingleBytes;
        } else {
            lists_.emplace(key, std::vector<uint32_t>(entries, entries + count));
            bytes_ += kListBytes + 4 * count;
        }
    }
    // The list of key got token at its end.
    void Appended(uint32_t key, uint32_t token)
    {
        if (auto one = single_.find(key); one != single_.end()) {
            uint32_t first = one->second;
            single_.erase(one);
            lists_.emplace(key, std::vector<uint32_t>{first, token});
            bytes_ += kListBytes + 8 - kSingleBytes;
        } else if (auto many = lists_.find(key); many != lists_.end()) {
            many->second.push_back(token);
            bytes_ += 4;
        }
    }
    void Drop(uint32_t key)
    {
        if (single_.erase(key))
            bytes_ -= kSingleBytes;
        else if (auto many = lists_.find(key); many != lists_.end()) {
            bytes_ -= kListBytes + 4 * many->second.size();
            lists_.erase(many);
        }
    }
    void Clear()
    {
        single_.clear();
        lists_.clear();
        bytes_ = 0;
    }

private:
    // What an entry costs, near enough, and the most the cache holds.
    static constexpr size_t kSingleBytes = 32, kListBytes = 64, kMostBytes = size_t{24} << 20;
    std::unordered_map<uint32_t, uint32_t> single_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> lists_;
    size_t bytes_ = 0;
};

}  // namespace platform::recstore
