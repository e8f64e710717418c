// A B+ tree from a u32 key to a 12-byte value whose nodes live in pages of the
// buffer manager under the table's own block id, so that it can grow beyond
// memory; written to and read from a file as a flat sorted stream of entries.
#pragma once

#include "buffer_manager.h"
#include "page_file.h"

#include <recstore.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::recstore {

using STvalue = std::array<uint8_t, 12>;

class SymbolTable {
public:
    static constexpr uint32_t kSentinel = 0xFFFFFFFF;
    static constexpr int kEntriesPerFilePage = 255;
    static constexpr int kSmallCapacity = 127, kLargeCapacity = 255;
    // Leaf pages are numbered below 0x8000 so that a node reference stays
    // positive for leaves and negative for index nodes.
    static constexpr uint32_t kMaxPages = 0x7FFF;

    struct Files {
        File* in = nullptr;
        File* out = nullptr;
    };

    // The table of a caller's record (null when not initialised).
    static SymbolTable* Of(const void* record);
    // STinit on the record: a fresh table bound to it.
    static SymbolTable* InitRecord(void* record, BufferManager& bm);
    static void UninitRecord(void* record);

    explicit SymbolTable(BufferManager& bm);
    ~SymbolTable();
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // present (and the stored value, unchanged), or absent after inserting.
    bool Insert(uint32_t key, const STvalue& value, STvalue& stored);
    bool Find(uint32_t key, STvalue& value);
    // The entries from the first key at or above key onwards, as far as the
    // leaf holding it goes and at most most of them (the sentinel included).
    void EntriesFrom(uint32_t key, size_t most, std::vector<std::pair<uint32_t, STvalue>>& entries);
    // Replaces a present key's value; old gets the previous one.
    bool Update(uint32_t key, const STvalue& value, STvalue& old);
    // Changes a present key's value in place, in one descent.
    bool Modify(uint32_t key, const std::function<void(STvalue&)>& change);
    // Every entry but the sentinel in key order; the visitor gets the 16-byte
    // entry and returns true when it changed the value.
    void ForEach(const std::function<bool(uint8_t* entry)>& fn);
    bool Store();
    // Loads into a fresh table; false (and a table left as far as it got) on a
    // failed read or a stream that is not a valid table. adjust may change
    // each entry (the sentinel aside) as it goes in. With leavesInFile, a full
    // leaf that is a page of the stream stays a copy of it: the buffer manager
    // may drop it instead of writing it to the swap file, and it is read from
    // the file again (adjusted again) when next needed.
    bool Load(const std::function<void(uint8_t* entry)>& adjust = {}, bool leavesInFile = false);
    // Makes every leaf that is still a copy of the file the table's own, as it
    // must be before the file is written over or another is bound.
    void OwnLeaves();
    // The owner callback of the table's pages: a leaf copy was dropped.
    void LeafDropped(uint16_t page);
    // Back to an empty table (pages released, new id).
    void Reset();

    int32_t EntryCount() const { return entryCount_; }
    Files& FileBinding() { return files_; }
    BufferManager& Manager() { return bm_; }
    uint16_t Id() const { return id_; }

private:
    enum Kind { kSmallIndexKind, kLargeIndexKind, kSmallLeafKind, kLargeLeafKind };
    struct Pinned;

    uint8_t* PinNode(int32_t ref, bool dirty = false);
    // The leaf (pinned in its slot) where key is or belongs, and the place in it.
    uint8_t* LeafFor(uint32_t key, int& i, bool& found);
    int32_t TakeNode(Kind kind);
    void PutBack(int32_t ref);
    void InitNode(uint8_t* node, Kind kind);
    int32_t NewNodeWith(Kind kind, const uint8_t* entries, int count);
    void Walk(int32_t ref, const std::function<bool(uint8_t*)>& fn);
    void ReadLeafAgain(uint16_t page, uint8_t* buffer);
    void Start();

    BufferManager& bm_;
    uint16_t id_ = 0;
    uint32_t pageCounter_ = 0;
    int32_t root_ = 0;
    int32_t entryCount_ = 0;
    int32_t freeList_[4] = {-1, -1, -1, -1};
    // The entries last found or changed, one per slot of a small table, so
    // that the lookups the dictionary repeats take no descent. An empty slot
    // holds the sentinel, whose value is zero.
    struct Remembered {
        uint32_t key = kSentinel;
        STvalue value{};
    };
    static size_t SlotOf(uint32_t key) { return (key * 0x9E3779B1u) >> 24; }
    bool Recall(uint32_t key, STvalue& value) const
    {
        const Remembered& r = remembered_[SlotOf(key)];
        if (r.key != key)
            return false;
        value = r.value;
        return true;
    }
    void Remember(uint32_t key, const STvalue& value) { remembered_[SlotOf(key)] = {key, value}; }
    void Forget() { remembered_.fill({}); }
    std::array<Remembered, 256> remembered_{};
    Files files_;
    // Leaves that are copies of the file: by page, the stream page + 1 (0 for
    // none) and whether the copy was dropped; where the stream's pages start;
    // how their entries were adjusted.
    std::vector<uint32_t> leafInFile_;
    std::vector<uint8_t> leafDropped_;
    uint32_t streamBase_ = 0;
    std::function<void(uint8_t*)> adjust_;
};

}  // namespace platform::recstore
