// The buffer manager's block map: where each block is, found in one step, per
// block id a table indexed by page number. An entry, once made, stays for the
// life of the context.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::recstore {

// Where a block is: its swap page, and its buffer with whether it is resident
// and whether its swap copy is valid.
struct MapValue {
    uint32_t swapPage = 0;
    uint32_t word = 0;  // buffer number in bits 0-28, resident bit 29, swap copy valid bit 30
    bool operator==(const MapValue&) const = default;
};

class PageTable {
public:
    struct Found {
        bool present;
        MapValue value;
    };

    // present with the stored value (unchanged), or absent after entering value.
    Found Insert(uint32_t key, MapValue value)
    {
        std::vector<Slot>& pages = Pages(key >> 16);
        uint32_t page = key & 0xFFFF;
        if (page >= pages.size())
            pages.resize(Grown(page));
        Slot& slot = pages[page];
        if (slot.present)
            return {true, slot.value};
        slot = {value, true};
        return {false, value};
    }
    Found Find(uint32_t key) const
    {
        const Slot* slot = Lookup(key);
        return slot ? Found{true, slot->value} : Found{false, {}};
    }
    // Replaces the value of a present key; gives the old one.
    Found Update(uint32_t key, MapValue value)
    {
        Slot* slot = const_cast<Slot*>(Lookup(key));
        if (!slot)
            return {false, {}};
        Found old{true, slot->value};
        slot->value = value;
        return old;
    }
    // The keys of one block id that have an entry, in page order.
    std::vector<uint32_t> KeysOf(uint16_t id) const
    {
        std::vector<uint32_t> keys;
        if (id < ids_.size())
            for (uint32_t page = 0; page < ids_[id].size(); ++page)
                if (ids_[id][page].present)
                    keys.push_back(static_cast<uint32_t>(id) << 16 | page);
        return keys;
    }
    void Clear() { ids_.clear(); }

private:
    struct Slot {
        MapValue value;
        bool present = false;
    };
    static size_t Grown(uint32_t page) { return page < 16 ? 16 : std::min<size_t>(0x10000, 2 * size_t{page}); }
    std::vector<Slot>& Pages(uint32_t id)
    {
        if (id >= ids_.size())
            ids_.resize(id + 1);
        return ids_[id];
    }
    const Slot* Lookup(uint32_t key) const
    {
        uint32_t id = key >> 16, page = key & 0xFFFF;
        if (id >= ids_.size() || page >= ids_[id].size() || !ids_[id][page].present)
            return nullptr;
        return &ids_[id][page];
    }
    std::vector<std::vector<Slot>> ids_;
};

}  // namespace platform::recstore
