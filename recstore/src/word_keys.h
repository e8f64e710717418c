// The keys of words already indexed, by their bytes and attribute: a word met
// again is found without probing the symbol table and reading the records of
// the words that share its hash. Words are never deleted, so a key found once
// stays right; the dictionary lets it all go on a load, when the caller
// re-points an entry, and past a bound. The names sit one after another in
// one block and the places of a table (linear probing) point into it: no
// allocation for each word.
#pragma once

#include "dictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::recstore {

class WordKeys {
public:
    bool Find(const Text& word, uint32_t& key) const
    {
        if (places_.empty())
            return false;
        uint32_t hash = Hash(word);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Place& p = places_[i];
            if (p.length == kEmpty)
                return false;
            if (p.hash == hash && Same(p, word)) {
                key = p.key;
                return true;
            }
        }
    }
    void Put(const Text& word, uint32_t key)
    {
        if (names_.size() > kMostBytes)
            Clear();
        if (4 * (count_ + 1) > 3 * places_.size())
            Grow();
        uint32_t hash = Hash(word);
        size_t i = hash & mask_;
        while (places_[i].length != kEmpty)
            i = (i + 1) & mask_;
        places_[i] = {hash, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(word.bytes.size()),
                      static_cast<uint16_t>(word.attribute), key};
        names_.insert(names_.end(), word.bytes.begin(), word.bytes.end());
        ++count_;
    }
    void Clear()
    {
        places_.clear();
        names_.clear();
        count_ = 0;
        mask_ = 0;
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;
    static constexpr size_t kMostBytes = size_t{12} << 20;
    struct Place {
        uint32_t hash = 0, offset = 0, length = kEmpty;
        uint16_t attribute = 0;
        uint32_t key = 0;
    };
    // FNV-1a over the attribute's two bytes and the word's.
    static uint32_t Hash(const Text& word)
    {
        uint32_t h = 2166136261u;
        auto step = [&h](uint8_t b) { h = (h ^ b) * 16777619u; };
        step(static_cast<uint8_t>(word.attribute));
        step(static_cast<uint8_t>(static_cast<uint16_t>(word.attribute) >> 8));
        for (uint8_t b : word.bytes)
            step(b);
        return h;
    }
    bool Same(const Place& p, const Text& word) const
    {
        return p.length == word.bytes.size() && p.attribute == static_cast<uint16_t>(word.attribute) &&
               (p.length == 0 || std::memcmp(names_.data() + p.offset, word.bytes.data(), p.length) == 0);
    }
    void Grow()
    {
        std::vector<Place> old = std::move(places_);
        places_.assign(old.empty() ? 4096 : 2 * old.size(), Place{});
        mask_ = places_.size() - 1;
        for (const Place& p : old)
            if (p.length != kEmpty) {
                size_t i = p.hash & mask_;
                while (places_[i].length != kEmpty)
                    i = (i + 1) & mask_;
                places_[i] = p;
            }
    }

    std::vector<Place> places_;
    std::vector<uint8_t> names_;
    size_t count_ = 0, mask_ = 0;
};

}  // namespace platform::recstore
