// A B+ tree from a u32 key to a 12-byte value whose nodes live in pages of the
// buffer manager under the table's own block id, so that it can grow beyond
// memory; written to and read from a file as a flat sorted stream of entries.
#pragma once

#include "buffer_manager.h"
#include "page_file.h"
#include "stored_table.h"

#include <recstore.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
#include <memory>
#include <utility>
#include <vector>

namespace platform::recstore {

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
    // Find for each of an ascending list of keys: found (index in keys, the
    // handle its value starts with) for those present. A table read in its
    // file goes through it once, and hands the handles out as the file holds
    // them: what loading adjusts in an entry is never its handle.
    template <class Found>
    void FindHandles(const std::vector<uint32_t>& keys, Found&& found)
    {
        if (!stream_ || treeKeys_ > 0) {
            STvalue value;
            for (size_t k = 0; k < keys.size(); ++k)
                if (Find(keys[k], value))
                    found(k, base::LoadU32(value.data()));
            return;
        }
        stream_->FindSorted(keys, [&](size_t k, const uint8_t* value) { found(k, base::LoadU32(value)); });
    }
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
    // The same for a visitor that only reads: a table opened in its file is
    // read through where it lies.
    void Scan(const std::function<void(const uint8_t* entry)>& fn);
    bool Store();
    // Loads the stream at the file's position into a fresh table; false (and an
    // empty table) on a failed read or a stream that is not a valid table.
    bool Load();
    // Opens the stream at the file's position in place instead: lookups read
    // the pages they need and changes go into the table's own tree, which
    // answers first. adjust may change each entry (the sentinel aside) as it is
    // read. False (and an empty table) when the count, the first or the last
    // page is not that of a valid table.
    bool Open(StoredTable::Adjust adjust);
    // Makes every entry the table's own, as it must be before the file is
    // written over or another is bound.
    void Materialize();
    // Back to an empty table (pages released, new id).
    void Reset();

    int32_t EntryCount() const { return entryCount_; }
    uint32_t PageCount() const { return pageCounter_; }
    Files& FileBinding() { return files_; }
    // Binds the files; a table open in its input file keeps reading there
    // until it is told the file is gone (in null), and reads in the next one
    // bound after that.
    void Bind(File* in, File* out);
    BufferManager& Manager() { return bm_; }
    uint16_t Id() const { return id_; }
    // What the table's owner does before a caller works on the table through
    // the exports: the dictionary puts its waiting appends in.
    void SetBeforeOutsideUse(std::function<void()> fn) { beforeOutsideUse_ = std::move(fn); }
    void BeforeOutsideUse()
    {
        if (beforeOutsideUse_)
            beforeOutsideUse_();
    }

private:
    enum Kind { kSmallIndexKind, kLargeIndexKind, kSmallLeafKind, kLargeLeafKind };
    class Builder;

    uint8_t* PinNode(int32_t ref, bool dirty = false);
    // The leaf (pinned in its slot) where key is or belongs, and the place in it.
    uint8_t* LeafFor(uint32_t key, int& i, bool& found);
    bool TreeFind(uint32_t key, STvalue& value);
    // Insert's work in the leaf (pinned at node) where key belongs.
    bool PutInLeaf(int32_t leaf, uint8_t* node, uint32_t key, const STvalue& value, STvalue& stored);
    // The leaf the last descent ended in and the keys it answers for, until
    // the tree changes shape.
    bool InFinger(uint32_t key) const
    {
        return finger_ != -1 && key <= fingerHigh_ && (!fingerHasLow_ || key > fingerLow_);
    }
    int32_t finger_ = -1;
    bool fingerHasLow_ = false;
    uint32_t fingerLow_ = 0, fingerHigh_ = 0;
    // Inserts into the tree alone: present (and the stored value), or absent after inserting.
    bool TreeInsert(uint32_t key, const STvalue& value, STvalue& stored);
    int32_t TakeNode(Kind kind);
    void PutBack(int32_t ref);
    void InitNode(uint8_t* node, Kind kind);
    int32_t NewNodeWith(Kind kind, const uint8_t* entries, int count);
    void Walk(uint16_t id, int32_t ref, const std::function<bool(uint8_t*)>& fn);
    // The tree's and the stream's entries together in key order, the tree's
    // answering for a key both hold; the sentinel left out.
    void Merged(uint16_t id, int32_t root, const std::function<void(const uint8_t*)>& visit);
    void Start();

    BufferManager& bm_;
    uint16_t id_ = 0;
    uint32_t pageCounter_ = 0;
    int32_t root_ = 0;
    int32_t entryCount_ = 0;
    // Keys in the tree, the sentinel aside.
    uint32_t treeKeys_ = 0;
    int32_t freeList_[4] = {-1, -1, -1, -1};
    // The entries last found or changed, one per place of a table in memory
    // beside the pool, so that the lookups the dictionary repeats (the lists
    // of frequent words above all) take no descent. A table that grows by
    // many keys gets a larger one. Forgetting them all is a new generation; a
    // place of an older one is empty.
    struct Remembered {
        uint32_t key;
        uint32_t generation;
        STvalue value;
        bool waiting;  // the key is among those waiting to go into the tree
    };
    static constexpr int kFewRememberBits = 8, kManyRememberBits = 16;
    static constexpr uint32_t kKeysForMany = 16384;
    size_t SlotOf(uint32_t key) const { return (key * 0x9E3779B1u) >> (32 - rememberBits_); }
    bool Recall(uint32_t key, STvalue& value) const
    {
        const Remembered& r = remembered_[SlotOf(key)];
        if (r.generation != generation_ || r.key != key)
            return false;
        value = r.value;
        return true;
    }
    void Remember(uint32_t key, const STvalue& value, bool waiting = false)
    {
        remembered_[SlotOf(key)] = {key, generation_, value, waiting};
    }
    // Whether the key may be waiting: not when remembered as in the tree.
    bool MayWait(uint32_t key) const
    {
        if (pending_.empty())
            return false;
        const Remembered& r = remembered_[SlotOf(key)];
        return r.generation == generation_ && r.key == key ? r.waiting : MayHold(key);
    }
    void Forget();
    void RememberMore(int bits);
    struct FreeRemembered {
        void operator()(Remembered* r) const { std::free(r); }
    };
    std::unique_ptr<Remembered[], FreeRemembered> remembered_;
    int rememberBits_ = 0;
    // The keys a table built here from empty holds, as a filter (three bits a
    // key, 6 to 12 bits for each) beside the pool: most keys looked up while
    // registering are new ones, which it answers without a descent. A table
    // loaded or opened in its file goes without.
    bool MayHold(uint32_t key) const
    {
        if (!filtering_)
            return true;
        uint32_t mask = static_cast<uint32_t>(filter_.size() * 64 - 1);
        for (uint32_t h : FilterHashes(key))
            if (!(filter_[(h & mask) >> 6] >> (h & 63) & 1))
                return false;
        return true;
    }
    static std::array<uint32_t, 3> FilterHashes(uint32_t key)
    {
        uint64_t h = key * 0x9E3779B97F4A7C15ull;
        return {static_cast<uint32_t>(h >> 40), static_cast<uint32_t>(h >> 20), static_cast<uint32_t>(h)};
    }
    void Filter(uint32_t key);
    // A larger filter once the keys outgrow it, filled from the tree.
    void GrowFilter();
    bool filtering_ = false;
    std::vector<uint64_t> filter_;
    // Keys the filter shows new to such a table wait here in key order and go
    // into the tree a batch at a time, so that a leaf takes all of its new keys
    // in one visit instead of being read back from swap for each. Everything
    // that reads the tree whole, or a run of it, puts them in first.
    static constexpr size_t kPendingBatch = 32768;
    std::pmr::unsynchronized_pool_resource pendingNodes_;
    std::pmr::map<uint32_t, STvalue> pending_{&pendingNodes_};
    void PutPending();
    uint32_t generation_ = 1;
    Files files_;
    // The stream in the file a table was opened in, while it is read there.
    std::unique_ptr<StoredTable> stream_;
    std::function<void()> beforeOutsideUse_;
};

}  // namespace platform::recstore
