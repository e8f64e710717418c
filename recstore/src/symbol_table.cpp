#include "symbol_table.h"

#include "record_state.h"
#include "error_exit.h"

#include <cstring>
#include <new>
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
bool Large(const uint8_t* n) { return base::LoadU32(n) != 0; }
bool Leaf(const uint8_t* n) { return base::LoadU32(n + 4) != 0; }
int Capacity(const uint8_t* n) { return base::LoadI16(n + 8); }
int Count(const uint8_t* n) { return base::LoadI16(n + 10); }
void SetCount(uint8_t* n, int count) { base::StoreU16(n + 10, static_cast<uint16_t>(count)); }
int32_t Next(const uint8_t* n) { return static_cast<int32_t>(base::LoadU32(n + 12)); }
void SetNext(uint8_t* n, int32_t next) { base::StoreU32(n + 12, static_cast<uint32_t>(next)); }
int EntrySize(const uint8_t* n) { return Leaf(n) ? kLeafEntry : kIndexEntry; }
uint8_t* Entry(uint8_t* n, int i) { return n + kHeader + i * EntrySize(n); }
int32_t ChildAt(uint8_t* n, int i) { return static_cast<int32_t>(base::LoadU32(Entry(n, i) + 4)); }

int Search(uint8_t* n, uint32_t key, bool& found)
{
    // The entry size and the first key are fixed for the node: read them once.
    const int size = EntrySize(n);
    const uint8_t* keys = n + kHeader;
    int half = (Capacity(n) + 1) / 2;
    int i = half - 1;
    for (;;) {
        uint32_t k = base::LoadU32(keys + i * size);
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

SymbolTable::SymbolTable(BufferManager& bm) : bm_(bm)
{
    RememberMore(kFewRememberBits);
    Start();
}

// The places start zeroed (taken from the system so, untouched until used),
// which is empty for every generation but 0.
void SymbolTable::RememberMore(int bits)
{
    auto* places = static_cast<Remembered*>(std::calloc(size_t{1} << bits, sizeof(Remembered)));
    if (!places)
        throw std::bad_alloc();
    remembered_.reset(places);
    rememberBits_ = bits;
}

void SymbolTable::Forget()
{
    if (++generation_ == 0) {
        std::memset(remembered_.get(), 0, sizeof(Remembered) << rememberBits_);
        generation_ = 1;
    }
}

SymbolTable::~SymbolTable()
{
    stream_.reset();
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
    treeKeys_ = 0;
    finger_ = -1;
    root_ = TakeNode(kSmallLeafKind);
    uint8_t* leaf = PinNode(root_, true);
    base::StoreU32(Entry(leaf, 0), kSentinel);
    std::memset(Entry(leaf, 0) + 4, 0, 12);
    SetCount(leaf, 1);
    pending_.clear();
    filtering_ = true;
    filter_.assign(1024, 0);
    Filter(kSentinel);
    Forget();
}

void SymbolTable::Reset()
{
    stream_.reset();
    bm_.Release(kSlotTableIndex);
    bm_.Release(kSlotTableLeaf);
    bm_.ReleaseId(id_);
    Start();
}

uint8_t* SymbolTable::PinNode(int32_t ref, bool dirty)
{
    uint16_t slot = SlotFor(ref);
    uint8_t* page = bm_.Pin(slot, BlockKey(id_, PageOf(ref)));
    if (dirty)
        bm_.MarkDirty(slot);
    return page + OffsetOf(ref);
}

void SymbolTable::Bind(File* in, File* out)
{
    if (stream_ && stream_->In() && in != stream_->In()) {
        if (in)
            Materialize();  // read from the old file while it is there
        else
            stream_->Rebind(nullptr);
    } else if (stream_ && !stream_->In()) {
        // Bound again after the file was let go: it is taken to be the file
        // the table came from, as the heap takes it for its pages.
        stream_->Rebind(in);
    }
    files_ = {in, out};
}

void SymbolTable::InitNode(uint8_t* node, Kind kind)
{
    bool large = kind == kLargeIndexKind || kind == kLargeLeafKind;
    bool leaf = kind >= kSmallLeafKind;
    base::StoreU32(node, large ? 1 : 0);
    base::StoreU32(node + 4, leaf ? 1 : 0);
    int capacity = large ? kLargeCapacity : kSmallCapacity;
    base::StoreU16(node + 8, static_cast<uint16_t>(capacity));
    SetCount(node, 0);
    SetNext(node, -1);
    int size = leaf ? kLeafEntry : kIndexEntry;
    for (int i = 0; i < capacity; ++i) {
        uint8_t* e = node + kHeader + i * size;
        std::memset(e, 0, size);
        base::StoreU32(e, kSentinel);
    }
}

int32_t SymbolTable::TakeNode(Kind kind)
{
    finger_ = -1;  // the tree changes shape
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
    finger_ = -1;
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
    if (InFinger(key)) {
        uint8_t* node = PinNode(finger_);
        i = Search(node, key, found);
        return node;
    }
    int32_t ref = root_;
    // The keys the node at hand answers for: above low (when it has one) up to high.
    bool hasLow = false;
    uint32_t low = 0, high = kSentinel;
    for (;;) {
        uint8_t* node = PinNode(ref);
        i = Search(node, key, found);
        if (Leaf(node)) {
            finger_ = ref;
            fingerHasLow_ = hasLow;
            fingerLow_ = low;
            fingerHigh_ = high;
            return node;
        }
        int child = found ? i : i + 1;
        if (child > 0) {
            hasLow = true;
            low = base::LoadU32(Entry(node, child - 1));
        }
        high = base::LoadU32(Entry(node, child));
        ref = ChildAt(node, child);
    }
}

bool SymbolTable::TreeFind(uint32_t key, STvalue& value)
{
    if (stream_ && treeKeys_ == 0)
        return false;
    bool found;
    int i;
    uint8_t* node = LeafFor(key, i, found);
    if (!found)
        return false;
    std::memcpy(value.data(), Entry(node, i) + 4, 12);
    return true;
}

void SymbolTable::Filter(uint32_t key)
{
    if (!filtering_)
        return;
    uint32_t mask = static_cast<uint32_t>(filter_.size() * 64 - 1);
    for (uint32_t h : FilterHashes(key))
        filter_[(h & mask) >> 6] |= uint64_t{1} << (h & 63);
}

void SymbolTable::GrowFilter()
{
    if (!filtering_ || (treeKeys_ + pending_.size()) * 6 <= filter_.size() * 64)
        return;
    PutPending();
    filter_.assign(filter_.size() * 2, 0);
    Walk(id_, root_, [&](uint8_t* entry) {
        Filter(base::LoadU32(entry));
        return false;
    });
}

void SymbolTable::PutPending()
{
    std::pmr::map<uint32_t, STvalue> batch(&pendingNodes_);
    batch.swap(pending_);
    for (const auto& [key, value] : batch) {
        STvalue stored;
        TreeInsert(key, value, stored);
    }
}

bool SymbolTable::Find(uint32_t key, STvalue& value)
{
    if (Recall(key, value))
        return true;
    GrowFilter();
    if (!MayHold(key))
        return false;
    if (auto waiting = pending_.find(key); waiting != pending_.end()) {
        value = waiting->second;
        Remember(key, value, true);
        return true;
    }
    if (!TreeFind(key, value) && !(stream_ && stream_->Find(key, value)))
        return false;
    Remember(key, value);
    return true;
}

void SymbolTable::EntriesFrom(uint32_t key, size_t most, std::vector<std::pair<uint32_t, STvalue>>& entries)
{
    entries.clear();
    bool found;
    int i;
    uint8_t* node = LeafFor(key, i, found);
    int count = Count(node);
    for (int j = found ? i : i + 1; j < count && entries.size() < most; ++j) {
        STvalue value;
        std::memcpy(value.data(), Entry(node, j) + 4, 12);
        entries.emplace_back(base::LoadU32(Entry(node, j)), value);
    }
    if (!pending_.empty()) {
        // The leaf's entries hold every tree key from key up to the last of
        // them, or up to its bound when it ran out first; the waiting keys of
        // that range join them in order.
        uint32_t bound = entries.size() == most ? entries.back().first : fingerHigh_;
        auto waiting = pending_.lower_bound(key);
        if (waiting != pending_.end() && waiting->first <= bound) {
            std::vector<std::pair<uint32_t, STvalue>> tree;
            tree.swap(entries);
            size_t t = 0;
            while (entries.size() < most) {
                bool fromTree = t < tree.size();
                bool fromWaiting = waiting != pending_.end() && waiting->first <= bound;
                if (!fromTree && !fromWaiting)
                    break;
                if (fromTree && (!fromWaiting || tree[t].first < waiting->first))
                    entries.push_back(tree[t++]);
                else
                    entries.emplace_back(waiting->first, waiting->second), ++waiting;
            }
        }
    }
    if (!stream_)
        return;
    // Both answers hold up to where each stops; the tree's wins a key both have.
    uint32_t treeBound = entries.empty() ? key : entries.back().first;
    std::vector<std::pair<uint32_t, STvalue>> stored;
    uint32_t bound = std::min(treeBound, stream_->EntriesFrom(key, most, stored));
    std::vector<std::pair<uint32_t, STvalue>> tree;
    tree.swap(entries);
    size_t a = 0, b = 0;
    while (entries.size() < most) {
        bool haveA = a < tree.size() && tree[a].first <= bound;
        bool haveB = b < stored.size() && stored[b].first <= bound;
        if (!haveA && !haveB)
            break;
        if (haveA && (!haveB || tree[a].first <= stored[b].first)) {
            if (haveB && stored[b].first == tree[a].first)
                ++b;
            entries.push_back(tree[a++]);
        } else {
            entries.push_back(stored[b++]);
        }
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
    if (MayWait(key))
        if (auto waiting = pending_.find(key); waiting != pending_.end()) {
            change(waiting->second);
            Remember(key, waiting->second, true);
            return true;
        }
    STvalue value;
    GrowFilter();
    if (!MayHold(key))
        return false;
    if (!stream_ || treeKeys_ > 0) {
        bool found;
        int i;
        uint8_t* node = LeafFor(key, i, found);
        if (found) {
            uint8_t* entry = Entry(node, i);
            std::memcpy(value.data(), entry + 4, 12);
            change(value);
            std::memcpy(entry + 4, value.data(), 12);
            bm_.MarkDirty(kSlotTableLeaf);
            Remember(key, value);
            return true;
        }
    }
    // A key of the stream changes in the tree, which answers for it from now on.
    if (!stream_ || !stream_->Find(key, value))
        return false;
    change(value);
    STvalue stored;
    TreeInsert(key, value, stored);
    Remember(key, value);
    return true;
}

bool SymbolTable::Insert(uint32_t key, const STvalue& value, STvalue& stored)
{
    if (Recall(key, stored))
        return true;
    GrowFilter();
    if (filtering_ && !MayHold(key)) {
        pending_.emplace(key, value);
        Filter(key);
        Remember(key, value, true);
        stored = value;
        ++entryCount_;
        if (pending_.size() >= kPendingBatch)
            PutPending();
        return false;
    }
    if (MayWait(key))
        if (auto waiting = pending_.find(key); waiting != pending_.end()) {
            stored = waiting->second;
            Remember(key, stored, true);
            return true;
        }
    if (stream_ && (TreeFind(key, stored) || stream_->Find(key, stored))) {
        Remember(key, stored);
        return true;
    }
    if (TreeInsert(key, value, stored))
        return true;
    ++entryCount_;
    return false;
}

bool SymbolTable::TreeInsert(uint32_t key, const STvalue& value, STvalue& stored)
{
    // Into the leaf last descended to, when the key is its and it has room:
    // no node above it changes.
    if (InFinger(key)) {
        uint8_t* node = PinNode(finger_);
        if (Count(node) < Capacity(node))
            return PutInLeaf(finger_, node, key, value, stored);
    }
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
                lastKeys[0] = base::LoadU32(copy.data() + static_cast<size_t>(count - 1) * size);
                made = 1;
            } else {
                int third = count / 3;
                int sizes[3] = {third, third, count - 2 * third};
                int from = 0;
                for (int p = 0; p < 3; ++p) {
                    pieces[p] = NewNodeWith(small, copy.data() + static_cast<size_t>(from) * size, sizes[p]);
                    from += sizes[p];
                    lastKeys[p] = base::LoadU32(copy.data() + static_cast<size_t>(from - 1) * size);
                }
                made = 3;
            }
            PutBack(ref);
            if (hasParent) {
                uint8_t* p = PinNode(parent, true);
                base::StoreU32(Entry(p, position), lastKeys[0]);
                base::StoreU32(Entry(p, position) + 4, static_cast<uint32_t>(pieces[0]));
                if (made == 3) {
                    int pc = Count(p);
                    std::memmove(Entry(p, position + 3), Entry(p, position + 1),
                                 static_cast<size_t>(pc - position - 1) * kIndexEntry);
                    for (int e = 1; e <= 2; ++e) {
                        base::StoreU32(Entry(p, position + e), lastKeys[e]);
                        base::StoreU32(Entry(p, position + e) + 4, static_cast<uint32_t>(pieces[e]));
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
                    base::StoreU32(entries + e * kIndexEntry, lastKeys[e]);
                    base::StoreU32(entries + e * kIndexEntry + 4, static_cast<uint32_t>(pieces[e]));
                }
                root_ = ref = NewNodeWith(kSmallIndexKind, entries, 3);
                check = false;
                continue;
            }
            node = PinNode(ref);
        }
        check = true;
        if (Leaf(node))
            return PutInLeaf(ref, node, key, value, stored);
        bool found;
        int i = Search(node, key, found);
        if (!hasParent || ref != parent) {
            hasParent = true;
            parent = ref;
        }
        position = found ? i : i + 1;
        ref = ChildAt(node, position);
    }
}

bool SymbolTable::PutInLeaf(int32_t leaf, uint8_t* node, uint32_t key, const STvalue& value, STvalue& stored)
{
    bool found;
    int i = Search(node, key, found);
    if (found) {
        std::memcpy(stored.data(), Entry(node, i) + 4, 12);
        Remember(key, stored);
        return true;
    }
    node = PinNode(leaf, true);
    int n = Count(node);
    std::memmove(Entry(node, i + 2), Entry(node, i + 1), static_cast<size_t>(n - i - 1) * kLeafEntry);
    base::StoreU32(Entry(node, i + 1), key);
    std::memcpy(Entry(node, i + 1) + 4, value.data(), 12);
    SetCount(node, n + 1);
    Filter(key);
    if (++treeKeys_ == kKeysForMany && rememberBits_ < kManyRememberBits)
        RememberMore(kManyRememberBits);
    Remember(key, value);
    stored = value;
    return false;
}

void SymbolTable::Walk(uint16_t id, int32_t ref, const std::function<bool(uint8_t*)>& fn)
{
    if (IsLeafRef(ref)) {
        uint8_t* page = bm_.Pin(kSlotTableWalk, BlockKey(id, PageOf(ref)));
        uint8_t* node = page + OffsetOf(ref);
        int count = Count(node);
        for (int i = 0; i < count; ++i) {
            uint8_t* entry = Entry(node, i);
            if (base::LoadU32(entry) == kSentinel)
                break;
            if (fn(entry))
                bm_.MarkDirty(kSlotTableWalk);
        }
        bm_.Release(kSlotTableWalk);
        return;
    }
    auto pin = [&] { return bm_.Pin(kSlotTableIndex, BlockKey(id, PageOf(ref))) + OffsetOf(ref); };
    int count = Count(pin());
    for (int i = 0; i < count; ++i) {
        // A visitor may have used slot 3: pin the index node again for each child.
        int32_t child = ChildAt(pin(), i);
        Walk(id, child, fn);
    }
}

void SymbolTable::Merged(uint16_t id, int32_t root, const std::function<void(const uint8_t*)>& visit)
{
    StoredTable::Cursor stored(*stream_);
    auto storedBelow = [&](uint32_t key) {
        for (const uint8_t* e; (e = stored.Entry()) && base::LoadU32(e) <= key; stored.Next())
            if (base::LoadU32(e) < key)
                visit(e);
    };
    Walk(id, root, [&](uint8_t* entry) {
        storedBelow(base::LoadU32(entry));
        visit(entry);
        return false;
    });
    for (const uint8_t* e; (e = stored.Entry()) && base::LoadU32(e) != kSentinel; stored.Next())
        visit(e);
}

void SymbolTable::ForEach(const std::function<bool(uint8_t*)>& fn)
{
    PutPending();
    Materialize();
    Walk(id_, root_, fn);
    // A visitor may have changed the cached entry in place.
    Forget();
}

void SymbolTable::Scan(const std::function<void(const uint8_t*)>& fn)
{
    PutPending();
    if (stream_) {
        Merged(id_, root_, fn);
        return;
    }
    Walk(id_, root_, [&](uint8_t* entry) {
        fn(entry);
        return false;
    });
}

// Fills leaves one after another to their capacity and builds the index
// levels above them: the way a sorted stream becomes a tree.
class SymbolTable::Builder {
public:
    explicit Builder(SymbolTable& table) : t_(table) {}
    // The next entry, in ascending key order, into a leaf of the kind given
    // when a new one is needed.
    void Add(const uint8_t* entry, Kind kind)
    {
        if (leaf_ == -1 || filled_ == capacity_) {
            leaf_ = t_.TakeNode(kind);
            capacity_ = kind == kLargeLeafKind ? kLargeCapacity : kSmallCapacity;
            filled_ = 0;
            level_.push_back(leaf_);
            lastKeys_.push_back(0);
        }
        uint8_t* node = t_.PinNode(leaf_, true);
        std::memcpy(Entry(node, filled_), entry, kLeafEntry);
        SetCount(node, ++filled_);
        lastKeys_.back() = base::LoadU32(entry);
    }
    bool Empty() const { return level_.empty(); }
    // The root, once every entry is in.
    int32_t Finish()
    {
        while (level_.size() > 1) {
            std::vector<int32_t> upper;
            std::vector<uint32_t> upperKeys;
            size_t next = 0;
            while (next < level_.size()) {
                size_t left = level_.size() - next;
                Kind kind = left >= 128 ? kLargeIndexKind : kSmallIndexKind;
                int capacity = kind == kLargeIndexKind ? kLargeCapacity : kSmallCapacity;
                int32_t ref = t_.TakeNode(kind);
                int filled = 0;
                uint32_t last = 0;
                while (filled < capacity && next < level_.size()) {
                    last = lastKeys_[next];
                    int32_t child = level_[next++];
                    uint8_t* node = t_.PinNode(ref, true);
                    base::StoreU32(Entry(node, filled), last);
                    base::StoreU32(Entry(node, filled) + 4, static_cast<uint32_t>(child));
                    SetCount(node, ++filled);
                }
                upper.push_back(ref);
                upperKeys.push_back(last);
            }
            level_.swap(upper);
            lastKeys_.swap(upperKeys);
        }
        return level_[0];
    }

private:
    SymbolTable& t_;
    int32_t leaf_ = -1;
    int filled_ = 0, capacity_ = 0;
    std::vector<int32_t> level_;
    // The largest key under each node of the level, so that building the level
    // above pins no node below it again.
    std::vector<uint32_t> lastKeys_;
};

void SymbolTable::Materialize()
{
    PutPending();
    if (!stream_)
        return;
    // The merged entries fill a new tree under a new id while the old tree is
    // walked under its own; the old tree and the stream go afterwards.
    uint16_t oldId = id_;
    int32_t oldRoot = root_;
    bm_.Release(kSlotTableLeaf);
    bm_.Release(kSlotTableIndex);
    id_ = bm_.GetId();
    pageCounter_ = 0;
    std::fill(std::begin(freeList_), std::end(freeList_), -1);
    Builder builder(*this);
    uint32_t count = 0;
    Merged(oldId, oldRoot, [&](const uint8_t* entry) {
        builder.Add(entry, kLargeLeafKind);
        ++count;
    });
    uint8_t sentinel[kLeafEntry] = {};
    base::StoreU32(sentinel, kSentinel);
    builder.Add(sentinel, kLargeLeafKind);
    bm_.Release(kSlotTableIndex);
    bm_.ReleaseId(oldId);
    stream_.reset();
    root_ = builder.Finish();
    entryCount_ = static_cast<int32_t>(count + 1);
    treeKeys_ = count;
}

bool SymbolTable::Store()
{
    if (!files_.out)
        return false;
    Materialize();  // the waiting keys too
    uint16_t temp = bm_.GetId();
    uint32_t stagingKey = BlockKey(temp, 0);
    bool ok = true;
    uint8_t count[4];
    base::StoreU32(count, static_cast<uint32_t>(entryCount_));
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
        Walk(id_, root_, [&](uint8_t* entry) {
            stage(entry);
            return false;
        });
        uint8_t sentinel[kLeafEntry] = {};
        base::StoreU32(sentinel, kSentinel);
        stage(sentinel);
        if (ok && staged > 0)
            ok = files_.out->Write(bm_.Pin(kSlotStaging, stagingKey), kPageSize);
    }
    bm_.Release(kSlotStaging);
    bm_.ReleaseId(temp);
    return ok;
}

bool SymbolTable::Open(StoredTable::Adjust adjust)
{
    Reset();
    uint8_t countBytes[4];
    uint32_t base;
    if (!files_.in || !files_.in->Read(countBytes, 4) || !files_.in->Tell(base))
        return false;
    uint32_t total = base::LoadU32(countBytes);
    if (total < 1 || total > kMaxLoadEntries)
        return false;
    filtering_ = false;
    stream_ = std::make_unique<StoredTable>(bm_, files_.in, base, total, adjust);
    if (!stream_->Check()) {
        Reset();
        return false;
    }
    entryCount_ = static_cast<int32_t>(total);
    Forget();
    return true;
}

bool SymbolTable::Load()
{
    // Whatever the table held before goes: the load builds it afresh.
    Reset();
    if (!files_.in)
        return false;
    uint8_t countBytes[4];
    if (!files_.in->Read(countBytes, 4))
        return false;
    uint32_t total = base::LoadU32(countBytes);
    if (total < 1 || total > kMaxLoadEntries)
        return false;
    filtering_ = false;
    PutBack(root_);
    uint16_t temp = bm_.GetId();
    uint32_t stagingKey = BlockKey(temp, 0);
    bool ok = true;
    uint32_t staged = 0;
    uint32_t previous = 0;
    Builder builder(*this);
    for (uint32_t remaining = total; ok && remaining > 0; --remaining) {
        uint8_t* staging = bm_.Pin(kSlotStaging, stagingKey);
        if (staged == 0 && !files_.in->Read(staging, kPageSize)) {
            ok = false;
            break;
        }
        uint8_t* entry = staging + kHeader + staged * kLeafEntry;
        uint32_t key = base::LoadU32(entry);
        // Keys strictly ascending, the sentinel last and only last.
        bool last = remaining == 1;
        if ((remaining < total && key <= previous) || (key == kSentinel) != last) {
            ok = false;
            break;
        }
        if (last)
            std::memset(entry + 4, 0, 12);
        builder.Add(entry, remaining >= 128 ? kLargeLeafKind : kSmallLeafKind);
        previous = key;
        if (++staged == kEntriesPerFilePage)
            staged = 0;
    }
    bm_.Release(kSlotStaging);
    bm_.ReleaseId(temp);
    if (!ok || builder.Empty()) {
        // Leave a defined table rather than a broken one.
        Reset();
        return false;
    }
    entryCount_ = static_cast<int32_t>(total);
    treeKeys_ = total - 1;
    root_ = builder.Finish();
    Forget();
    return true;
}

}  // namespace platform::recstore
