// The buffer manager's block map: where each block is, found in two steps, per
// block id a table of pieces of 256 pages indexed by page number. A piece is
// made when a page of it is first entered, so that a few pages far into a
// large file cost little. An entry, once made, stays for the life of the context.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
        std::vector<std::unique_ptr<Piece>>& pieces = Pieces(key >> 16);
        uint32_t page = key & 0xFFFF;
        if (page / kPiece >= pieces.size())
            pieces.resize(page / kPiece + 1);
        std::unique_ptr<Piece>& piece = pieces[page / kPiece];
        if (!piece)
            piece = std::make_unique<Piece>();
        Slot& slot = (*piece)[page % kPiece];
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
            for (uint32_t p = 0; p < ids_[id].size(); ++p)
                if (const Piece* piece = ids_[id][p].get())
                    for (uint32_t i = 0; i < kPiece; ++i)
                        if ((*piece)[i].present)
                            keys.push_back(static_cast<uint32_t>(id) << 16 | (p * kPiece + i));
        return keys;
    }
    void Clear() { ids_.clear(); }

private:
    struct Slot {
        MapValue value;
        bool present = false;
    };
    static constexpr uint32_t kPiece = 256;
    using Piece = std::array<Slot, kPiece>;
    std::vector<std::unique_ptr<Piece>>& Pieces(uint32_t id)
    {
        if (id >= ids_.size())
            ids_.resize(id + 1);
        return ids_[id];
    }
    const Slot* Lookup(uint32_t key) const
    {
        uint32_t id = key >> 16, page = key & 0xFFFF;
        if (id >= ids_.size() || page / kPiece >= ids_[id].size())
            return nullptr;
        const Piece* piece = ids_[id][page / kPiece].get();
        if (!piece || !(*piece)[page % kPiece].present)
            return nullptr;
        return &(*piece)[page % kPiece];
    }
    std::vector<std::vector<std::unique_ptr<Piece>>> ids_;
};

}  // namespace platform::recstore
