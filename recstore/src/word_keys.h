// The keys of words already indexed, by their bytes and attribute: a word met
// again is found without probing the symbol table and reading the records of
// the words that share its hash. Words are never deleted, so a key found once
// stays right; the dictionary lets it all go on a load, when the caller
// re-points an entry, and past a bound.
#pragma once

#include "dictionary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform::recstore {

class WordKeys {
public:
    bool Find(const Text& word, uint32_t& key) const
    {
        Name(word, scratch_);
        auto it = keys_.find(scratch_);
        if (it == keys_.end())
            return false;
        key = it->second;
        return true;
    }
    void Put(const Text& word, uint32_t key)
    {
        if (bytes_ > kMostBytes)
            Clear();
        std::string name;
        Name(word, name);
        bytes_ += name.size() + kEntryBytes;
        keys_.emplace(std::move(name), key);
    }
    void Clear()
    {
        keys_.clear();
        bytes_ = 0;
    }

private:
    static constexpr size_t kEntryBytes = 64, kMostBytes = size_t{16} << 20;
    // The attribute's two bytes, then the word's.
    static void Name(const Text& word, std::string& name)
    {
        name.resize(2 + word.bytes.size());
        name[0] = static_cast<char>(word.attribute & 0xFF);
        name[1] = static_cast<char>(static_cast<uint16_t>(word.attribute) >> 8);
        std::copy(word.bytes.begin(), word.bytes.end(), name.begin() + 2);
    }
    std::unordered_map<std::string, uint32_t> keys_;
    mutable std::string scratch_;  // the name looked up, kept for its room
    size_t bytes_ = 0;
};

}  // namespace platform::recstore
