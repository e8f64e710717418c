#include "symbol_table.h"

#include "bytes.h"
#include "error_exit.h"

#include <cstring>
#include <vector>

namespace platform::recstore {

namespace {

constexpr int kStateOffset = 0;
constexpr int kHeader = 16;
constexpr int kLeafEntry = 16, kIndexEntry = 8;
constexpr uint32_t kSmallLeafOffsets[] = {0, 2048};
constexpr uint32_t kSmallIndexOffsets[] = {0, 1032, 2064};
// At most this many entries in a stored table: every leaf page could be in use.
constexpr uint32_t kMaxLoadEntries = (SymbolTable::kMaxPages - 64) * 255;

bool IsLeafRef(int32_t ref) { return ref >= 0; }
uint16_t PageOf(int32_t ref)
{
    uint16_t high = static_cast<uint16_t>(static_cast<uint32_t>(ref) >> 16);
    return IsLeafRef(ref) ? high : static_cast<uint16_t>(high + 0x8000);
}
uint16_t OffsetOf(int32_t ref) { return static_cast<uint16_t>(ref & 0xFFFF); }
int32_t MakeRef(uint32_t page, uint32_t offset, bool leaf)
{
    uint32_t high = leaf ? page : (page - 0x8000) & 0xFFFF;
    return static_cast<int32_t>(high << 16 | offset);
}

// Node header fields.
bool Large(const uint8_t* n) { return Get32(n) != 0; }
bool Leaf(const uint8_t* n) { return Get32(n + 4) != 0; }
int Capacity(const uint8_t* n) { return GetI16(n + 8); }
int Count(const uint8_t* n) { return GetI16(n + 10); }
void SetCount(uint8_t* n, int count) { Put16(n + 10, static_cast<uint16_t>(count)); }
int32_t Next(const uint8_t* n) { return static_cast<int32_t>(Get32(n + 12)); }
void SetNext(uint8_t* n, int32_t next) { Put32(n + 12, static_cast<uint32_t>(next)); }
int EntrySize(const uint8_t* n) { return Leaf(n) ? kLeafEntry : kIndexEntry; }
uint8_t* Entry(uint8_t* n, int i) { return n + kHeader + i * EntrySize(n); }
int32_t ChildAt(uint8_t* n, int i) { return static_cast<int32_t>(Get32(Entry(n, i) + 4)); }

int Search(uint8_t* n, uint32_t key, bool& found)
{
    // The entry size and the first key are fixed for the node: read them once.
    const int size = EntrySize(n);
    const uint8_t* keys = n + kHeader;
    int half = (Capacity(n) + 1) / 2;
    int i = half - 1;
    for (;;) {
        uint32_t k = Get32(keys + i * size);
        if (k == key) {
            found = true;
            return i;
        }
        if (half < 2) {
            found = false;
            return key < k ? i - 1 : i;
        }
        half /= 2;
        i = key < k ? i - half : i + half;
    }
}

uint16_t SlotFor(int32_t ref) { return IsLeafRef(ref) ? kSlotTableLeaf : kSlotTableIndex; }

void WINAPI LeafCopyDropped(void* table, WORD page) { static_cast<SymbolTable*>(table)->LeafDropped(page); }

}  // namespace

SymbolTable* SymbolTable::Of(const void* record) { return record ? StateAt<SymbolTable>(record, kStateOffset) : nullptr; }

SymbolTable* SymbolTable::InitRecord(void* record, BufferManager& bm)
{
    auto* table = new SymbolTable(bm);
    SetStateAt(record, kStateOffset, table);
    return table;
}

void SymbolTable::UninitRecord(void* record)
{
    delete Of(record);
    SetStateAt<SymbolTable>(record, kStateOffset, nullptr);
}

SymbolTable::SymbolTable(BufferManager& bm) : bm_(bm) { Start(); }

SymbolTable::~SymbolTable()
{
    bm_.Release(kSlotTableIndex);
    bm_.Release(kSlotTableLeaf);
    bm_.ReleaseId(id_);
}

void SymbolTable::Start()
{
    for (auto& head : freeList_)
        head = -1;
    pageCounter_ = 0;
    id_ = bm_.GetId();
    entryCount_ = 1;
    root_ = TakeNode(kSmallLeafKind);
    uint8_t* leaf = PinNode(root_, true);
    Put32(Entry(leaf, 0), kSentinel);
    std::memset(Entry(leaf, 0) + 4, 0, 12);
    SetCount(leaf, 1);
    Forget();
}

void SymbolTable::Reset()
{
    leafInFile_.clear();
    leafDropped_.clear();
    bm_.Release(kSlotTableIndex);
    bm_.Release(kSlotTableLeaf);
    bm_.ReleaseId(id_);
    Start();
}

uint8_t* SymbolTable::PinNode(int32_t ref, bool dirty)
{
    uint16_t slot = SlotFor(ref);
    uint16_t number = PageOf(ref);
    uint8_t* page = bm_.Pin(slot, BlockKey(id_, number));
    if (number < leafDropped_.size() && leafDropped_[number])
        ReadLeafAgain(number, page);
    if (dirty) {
        bm_.MarkDirty(slot);
        if (number < leafInFile_.size())
            leafInFile_[number] = 0;
    }
    return page + OffsetOf(ref);
}

void SymbolTable::LeafDropped(uint16_t page)
{
    if (page < leafInFile_.size() && leafInFile_[page])
        leafDropped_[page] = 1;
}

void SymbolTable::ReadLeafAgain(uint16_t page, uint8_t* buffer)
{
    // The file may be in the middle of a sequential transfer: its position is kept.
    uint32_t at = 0;
    File* in = files_.in;
    if (!in || !in->Tell(at) || !in->Seek(streamBase_ + (leafInFile_[page] - 1) * kPageSize) ||
        !in->Read(buffer, kPageSize) || !in->Seek(at))
        Exhausted("a page of the symbol table could not be read from the file again");
    leafDropped_[page] = 0;
    Put32(buffer, 1);      // large
    Put32(buffer + 4, 1);  // leaf
    Put16(buffer + 8, static_cast<uint16_t>(kLargeCapacity));
    Put16(buffer + 10, static_cast<uint16_t>(kLargeCapacity));
    Put32(buffer + 12, 0xFFFFFFFF);
    if (adjust_)
        for (int i = 0; i < kLargeCapacity; ++i)
            adjust_(buffer + kHeader + i * kLeafEntry);
    bm_.MarkAbandonable(BlockKey(id_, page));
}

void SymbolTable::OwnLeaves()
{
    for (uint32_t page = 0; page < leafInFile_.size(); ++page)
        if (leafInFile_[page])
            PinNode(static_cast<int32_t>(page << 16), true);
    bm_.Release(kSlotTableLeaf);
    leafInFile_.clear();
    leafDropped_.clear();
}

void SymbolTable::InitNode(uint8_t* node, Kind kind)
{
    bool large = kind == kLargeIndexKind || kind == kLargeLeafKind;
    bool leaf = kind >= kSmallLeafKind;
    Put32(node, large ? 1 : 0);
    Put32(node + 4, leaf ? 1 : 0);
    int capacity = large ? kLargeCapacity : kSmallCapacity;
    Put16(node + 8, static_cast<uint16_t>(capacity));
    SetCount(node, 0);
    SetNext(node, -1);
    int size = leaf ? kLeafEntry : kIndexEntry;
    for (int i = 0; i < capacity; ++i) {
        uint8_t* e = node + kHeader + i * size;
        std::memset(e, 0, size);
        Put32(e, kSentinel);
    }
}

int32_t SymbolTable::TakeNode(Kind kind)
{
    bool leaf = kind >= kSmallLeafKind;
    if (freeList_[kind] == -1) {
        if (pageCounter_ >= kMaxPages)
            Exhausted("the symbol table has used all its pages");
        uint32_t page = ++pageCounter_;
        uint16_t slot = leaf ? kSlotTableLeaf : kSlotTableIndex;
        uint8_t* memory = bm_.Pin(slot, BlockKey(id_, static_cast<uint16_t>(page)));
        bm_.MarkDirty(slot);
        std::memset(memory, 0, kPageSize);
        if (kind == kSmallLeafKind || kind == kSmallIndexKind) {
            const uint32_t* offsets = leaf ? kSmallLeafOffsets : kSmallIndexOffsets;
            int pieces = leaf ? 2 : 3;
            for (int p = pieces - 1; p >= 0; --p) {
                InitNode(memory + offsets[p], kind);
                SetNext(memory + offsets[p], freeList_[kind]);
                freeList_[kind] = MakeRef(page, offsets[p], leaf);
            }
        } else {
            InitNode(memory, kind);
            freeList_[kind] = MakeRef(page, 0, leaf);
        }
    }
    int32_t ref = freeList_[kind];
    uint8_t* node = PinNode(ref, true);
    freeList_[kind] = Next(node);
    InitNode(node, kind);
    return ref;
}

void SymbolTable::PutBack(int32_t ref)
{
    uint8_t* node = PinNode(ref, true);
    int kind = (Leaf(node) ? 2 : 0) + (Large(node) ? 1 : 0);
    SetNext(node, freeList_[kind]);
    freeList_[kind] = ref;
}

int32_t SymbolTable::NewNodeWith(Kind kind, const uint8_t* entries, int count)
{
    int32_t ref = TakeNode(kind);
    uint8_t* node = PinNode(ref, true);
    std::memcpy(node + kHeader, entries, static_cast<size_t>(count) * EntrySize(node));
    SetCount(node, count);
    return ref;
}

uint8_t* SymbolTable::LeafFor(uint32_t key, int& i, bool& found)
{
    int32_t ref = root_;
    for (;;) {
        uint8_t* node = PinNode(ref);
        i = Search(node, key, found);
        if (Leaf(node))
            return node;
        ref = ChildAt(node, found ? i : i + 1);
    }
}

bool SymbolTable::Find(uint32_t key, STvalue& value)
{
    if (Recall(key, value))
        return true;
    bool found;
    int i;
    uint8_t* node = LeafFor(key, i, found);
    if (!found)
        return false;
    std::memcpy(value.data(), Entry(node, i) + 4, 12);
    Remember(key, value);
    return true;
}

void SymbolTable::EntriesFrom(uint32_t key, size_t most, std::vector<std::pair<uint32_t, STvalue>>& entries)
{
    entries.clear();
    bool found;
    int i;
    uint8_t* node = LeafFor(key, i, found);
    for (int j = found ? i : i + 1; j < Count(node) && entries.size() < most; ++j) {
        STvalue value;
        std::memcpy(value.data(), Entry(node, j) + 4, 12);
        entries.emplace_back(Get32(Entry(node, j)), value);
    }
}

bool SymbolTable::Update(uint32_t key, const STvalue& value, STvalue& old)
{
    return Modify(key, [&](STvalue& v) {
        old = v;
        v = value;
    });
}

bool SymbolTable::Modify(uint32_t key, const std::function<void(STvalue&)>& change)
{
    if (key == kSentinel)
        return false;
    bool found;
    int i;
    uint8_t* node = LeafFor(key, i, found);
    if (!found)
        return false;
    uint8_t* entry = Entry(node, i);
    STvalue value;
    std::memcpy(value.data(), entry + 4, 12);
    change(value);
    std::memcpy(entry + 4, value.data(), 12);
    bm_.MarkDirty(kSlotTableLeaf);
    Remember(key, value);
    return true;
}

bool SymbolTable::Insert(uint32_t key, const STvalue& value, STvalue& stored)
{
    if (Recall(key, stored))
        return true;
    bool hasParent = false;
    int32_t parent = 0;
    int position = 0;
    int32_t ref = root_;
    bool check = true;
    std::vector<uint8_t> copy;
    for (;;) {
        uint8_t* node = PinNode(ref);
        bool leaf = Leaf(node);
        int count = Count(node);
        bool full = leaf ? count >= Capacity(node) : count >= Capacity(node) - 1;
        if (check && full) {
            int size = EntrySize(node);
            bool large = Large(node);
            copy.assign(node + kHeader, node + kHeader + static_cast<size_t>(count) * size);
            Kind small = leaf ? kSmallLeafKind : kSmallIndexKind;
            int32_t pieces[3];
            uint32_t lastKeys[3];
            int made;
            if (!large) {
                pieces[0] = NewNodeWith(static_cast<Kind>(small + 1), copy.data(), count);
                lastKeys[0] = Get32(copy.data() + static_cast<size_t>(count - 1) * size);
                made = 1;
            } else {
                int third = count / 3;
                int sizes[3] = {third, third, count - 2 * third};
                int from = 0;
                for (int p = 0; p < 3; ++p) {
                    pieces[p] = NewNodeWith(small, copy.data() + static_cast<size_t>(from) * size, sizes[p]);
                    from += sizes[p];
                    lastKeys[p] = Get32(copy.data() + static_cast<size_t>(from - 1) * size);
                }
                made = 3;
            }
            PutBack(ref);
            if (hasParent) {
                uint8_t* p = PinNode(parent, true);
                Put32(Entry(p, position), lastKeys[0]);
                Put32(Entry(p, position) + 4, static_cast<uint32_t>(pieces[0]));
                if (made == 3) {
                    int pc = Count(p);
                    std::memmove(Entry(p, position + 3), Entry(p, position + 1),
                                 static_cast<size_t>(pc - position - 1) * kIndexEntry);
                    for (int e = 1; e <= 2; ++e) {
                        Put32(Entry(p, position + e), lastKeys[e]);
                        Put32(Entry(p, position + e) + 4, static_cast<uint32_t>(pieces[e]));
                    }
                    SetCount(p, pc + 2);
                    ref = parent;
                    hasParent = false;
                    check = false;  // the parent had room for both; go on from it
                    continue;
                }
                ref = pieces[0];
            } else if (made == 1) {
                root_ = ref = pieces[0];
            } else {
                uint8_t entries[3 * kIndexEntry];
                for (int e = 0; e < 3; ++e) {
                    Put32(entries + e * kIndexEntry, lastKeys[e]);
                    Put32(entries + e * kIndexEntry + 4, static_cast<uint32_t>(pieces[e]));
                }
                root_ = ref = NewNodeWith(kSmallIndexKind, entries, 3);
                check = false;
                continue;
            }
            node = PinNode(ref);
        }
        check = true;
        bool found;
        int i = Search(node, key, found);
        if (Leaf(node)) {
            if (found) {
                std::memcpy(stored.data(), Entry(node, i) + 4, 12);
                Remember(key, stored);
                return true;
            }
            node = PinNode(ref, true);
            int n = Count(node);
            std::memmove(Entry(node, i + 2), Entry(node, i + 1), static_cast<size_t>(n - i - 1) * kLeafEntry);
            Put32(Entry(node, i + 1), key);
            std::memcpy(Entry(node, i + 1) + 4, value.data(), 12);
            SetCount(node, n + 1);
            ++entryCount_;
            stored = value;
            Remember(key, value);
            return false;
        }
        if (!hasParent || ref != parent) {
            hasParent = true;
            parent = ref;
        }
        position = found ? i : i + 1;
        ref = ChildAt(node, position);
    }
}

void SymbolTable::Walk(int32_t ref, const std::function<bool(uint8_t*)>& fn)
{
    if (IsLeafRef(ref)) {
        uint8_t* page = bm_.Pin(kSlotTableWalk, BlockKey(id_, PageOf(ref)));
        uint8_t* node = page + OffsetOf(ref);
        int count = Count(node);
        for (int i = 0; i < count; ++i) {
            uint8_t* entry = Entry(node, i);
            if (Get32(entry) == kSentinel)
                break;
            if (fn(entry))
                bm_.MarkDirty(kSlotTableWalk);
        }
        bm_.Release(kSlotTableWalk);
        return;
    }
    int count = Count(PinNode(ref));
    for (int i = 0; i < count; ++i) {
        // A visitor may have used slot 3: pin the index node again for each child.
        int32_t child = ChildAt(PinNode(ref), i);
        Walk(child, fn);
    }
}

void SymbolTable::ForEach(const std::function<bool(uint8_t*)>& fn)
{
    Walk(root_, fn);
    // A visitor may have changed the cached entry in place.
    Forget();
}

bool SymbolTable::Store()
{
    if (!files_.out)
        return false;
    OwnLeaves();
    uint16_t temp = bm_.GetId();
    uint32_t stagingKey = BlockKey(temp, 0);
    bool ok = true;
    uint8_t count[4];
    Put32(count, static_cast<uint32_t>(entryCount_));
    ok = files_.out->Write(count, 4);
    int staged = 0;
    auto stage = [&](const uint8_t* entry) {
        if (!ok)
            return;
        uint8_t* staging = bm_.Pin(kSlotStaging, stagingKey);
        bm_.MarkDirty(kSlotStaging);
        std::memcpy(staging + kHeader + staged * kLeafEntry, entry, kLeafEntry);
        if (++staged == kEntriesPerFilePage) {
            ok = files_.out->Write(staging, kPageSize);
            std::memset(staging, 0, kPageSize);
            staged = 0;
        }
    };
    if (ok) {
        Walk(root_, [&](uint8_t* entry) {
            stage(entry);
            return false;
        });
        uint8_t sentinel[kLeafEntry] = {};
        Put32(sentinel, kSentinel);
        stage(sentinel);
        if (ok && staged > 0)
            ok = files_.out->Write(bm_.Pin(kSlotStaging, stagingKey), kPageSize);
    }
    bm_.Release(kSlotStaging);
    bm_.ReleaseId(temp);
    return ok;
}

bool SymbolTable::Load(const std::function<void(uint8_t* entry)>& adjust, bool leavesInFile)
{
    // Whatever the table held before goes: the load builds it afresh.
    Reset();
    if (!files_.in)
        return false;
    uint8_t countBytes[4];
    if (!files_.in->Read(countBytes, 4) || !files_.in->Tell(streamBase_))
        return false;
    adjust_ = adjust;
    if (leavesInFile)
        bm_.RegisterOwner(id_, this, LeafCopyDropped);
    uint32_t total = Get32(countBytes);
    if (total < 1 || total > kMaxLoadEntries)
        return false;
    PutBack(root_);
    uint16_t temp = bm_.GetId();
    uint32_t stagingKey = BlockKey(temp, 0);
    bool ok = true;
    uint32_t staged = 0;
    uint32_t previous = 0;
    bool first = true;
    std::vector<int32_t> level;
    // The largest key under each node of the level, so that building the level
    // above pins no node below it again.
    std::vector<uint32_t> lastKeys;

    uint32_t remaining = total;
    while (ok && remaining > 0) {
        Kind kind = remaining >= 128 ? kLargeLeafKind : kSmallLeafKind;
        int32_t ref = TakeNode(kind);
        int capacity = kind == kLargeLeafKind ? kLargeCapacity : kSmallCapacity;
        int filled = 0;
        // Both stay pinned in their slots while the leaf fills.
        uint8_t* node = PinNode(ref, true);
        uint8_t* staging = bm_.Pin(kSlotStaging, stagingKey);
        while (filled < capacity && remaining > 0) {
            if (staged == 0 && !files_.in->Read(staging, kPageSize)) {
                ok = false;
                break;
            }
            const uint8_t* entry = staging + kHeader + staged * kLeafEntry;
            uint32_t key = Get32(entry);
            // Keys strictly ascending, the sentinel last and only last.
            bool last = remaining == 1;
            if ((!first && key <= previous) || (key == kSentinel) != last) {
                ok = false;
                break;
            }
            std::memcpy(Entry(node, filled), entry, kLeafEntry);
            if (last)
                std::memset(Entry(node, filled) + 4, 0, 12);
            else if (adjust)
                adjust(Entry(node, filled));
            SetCount(node, ++filled);
            previous = key;
            first = false;
            --remaining;
            if (++staged == kEntriesPerFilePage)
                staged = 0;
        }
        if (filled == 0) {
            PutBack(ref);
            break;
        }
        uint32_t before = total - remaining - static_cast<uint32_t>(filled);
        if (ok && leavesInFile && filled == kLargeCapacity && remaining > 0 && before % kEntriesPerFilePage == 0) {
            // Behind the others, a whole stream page and no sentinel: a copy of that page.
            uint16_t page = PageOf(ref);
            if (page >= leafInFile_.size()) {
                leafInFile_.resize(page + 1u, 0);
                leafDropped_.resize(page + 1u, 0);
            }
            leafInFile_[page] = before / kEntriesPerFilePage + 1;
            bm_.MarkAbandonable(BlockKey(id_, page));
        }
        level.push_back(ref);
        lastKeys.push_back(previous);
    }
    bm_.Release(kSlotStaging);
    bm_.ReleaseId(temp);
    if (!ok || level.empty()) {
        // Leave a defined table rather than a broken one.
        Reset();
        return false;
    }
    entryCount_ = static_cast<int32_t>(total);

    while (level.size() > 1) {
        std::vector<int32_t> upper;
        std::vector<uint32_t> upperKeys;
        size_t next = 0;
        while (next < level.size()) {
            size_t left = level.size() - next;
            Kind kind = left >= 128 ? kLargeIndexKind : kSmallIndexKind;
            int capacity = kind == kLargeIndexKind ? kLargeCapacity : kSmallCapacity;
            int32_t ref = TakeNode(kind);
            int filled = 0;
            uint32_t last = 0;
            while (filled < capacity && next < level.size()) {
                last = lastKeys[next];
                int32_t child = level[next++];
                uint8_t* node = PinNode(ref, true);
                Put32(Entry(node, filled), last);
                Put32(Entry(node, filled) + 4, static_cast<uint32_t>(child));
                SetCount(node, ++filled);
            }
            upper.push_back(ref);
            upperKeys.push_back(last);
        }
        level.swap(upper);
        lastKeys.swap(upperKeys);
    }
    root_ = level[0];
    Forget();
    return true;
}

}  // namespace platform::recstore
