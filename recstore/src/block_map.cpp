#include "block_map.h"

#include "error_exit.h"

#include <cstring>
#include <new>

namespace platform::recstore {

struct BlockMap::Node {
    bool large;
    bool leaf;
    int16_t capacity;
    int16_t count;
    Node* next;
    LeafEntry* leaves() { return reinterpret_cast<LeafEntry*>(this + 1); }
    IndexEntry* index() { return reinterpret_cast<IndexEntry*>(this + 1); }
    uint32_t KeyAt(int i) { return leaf ? leaves()[i].key : index()[i].key; }
    uint32_t LastKey() { return KeyAt(count - 1); }
};

namespace {

constexpr int kNodesPerPool = 10;

int CapacityOf(int kind)
{
    static const int capacity[4] = {BlockMap::kSmallIndex, BlockMap::kLargeIndex, BlockMap::kSmallLeaf,
                                    BlockMap::kLargeLeaf};
    return capacity[kind];
}

// Search over a whole node of capacity 2^k - 1 (unused keys are 0xFFFFFFFF):
// gives the entry holding key, or the entry after which key belongs (-1 for none).
template <class KeyAt>
int SearchNode(int capacity, uint32_t key, KeyAt keyAt, bool& found)
{
    int half = (capacity + 1) / 2;
    int i = half - 1;
    for (;;) {
        uint32_t k = keyAt(i);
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

}  // namespace

size_t BlockMap::NodeBytes(int kind)
{
    size_t entry = kind >= kSmallLeafKind ? sizeof(LeafEntry) : sizeof(IndexEntry);
    size_t bytes = sizeof(Node) + entry * CapacityOf(kind);
    return (bytes + 15) / 16 * 16;
}

int BlockMap::Init(BMallocFn alloc, BMfreeFn free, void* ctx)
{
    alloc_ = alloc;
    free_ = free;
    ctx_ = ctx;
    entryCount_ = 1;
    cacheKey_ = kSentinel;
    cacheEntry_ = nullptr;
    try {
        root_ = Take(kSmallLeafKind);
        root_->leaves()[0] = {kSentinel, {}};
        root_->count = 1;
        for (Kind kind : {kSmallIndexKind, kLargeIndexKind, kLargeLeafKind})
            PutBack(Take(kind));
    } catch (const StoreExhausted&) {
        return -1;
    }
    return 0;
}

BlockMap::Node* BlockMap::Take(Kind kind)
{
    if (!freeList_[kind]) {
        size_t nodeBytes = NodeBytes(kind);
        // A link word in front, and room to align what the allocator gave.
        size_t total = 16 + 16 + nodeBytes * kNodesPerPool;
        auto* raw = static_cast<uint8_t*>(alloc_(static_cast<DWORD>(total), ctx_));
        if (!raw)
            Exhausted("out of memory for the block map");
        std::memcpy(raw, &poolChain_, sizeof poolChain_);
        poolChain_ = raw;
        uintptr_t base = (reinterpret_cast<uintptr_t>(raw) + 16 + 15) & ~uintptr_t(15);
        for (int n = 0; n < kNodesPerPool; ++n) {
            auto* node = reinterpret_cast<Node*>(base + n * nodeBytes);
            node->large = kind == kLargeIndexKind || kind == kLargeLeafKind;
            node->leaf = kind >= kSmallLeafKind;
            node->next = freeList_[kind];
            freeList_[kind] = node;
        }
    }
    Node* node = freeList_[kind];
    freeList_[kind] = node->next;
    node->capacity = static_cast<int16_t>(CapacityOf(kind));
    node->count = 0;
    node->next = nullptr;
    for (int i = 0; i < node->capacity; ++i) {
        if (node->leaf)
            node->leaves()[i] = {kSentinel, {}};
        else
            node->index()[i] = {kSentinel, nullptr};
    }
    return node;
}

void BlockMap::PutBack(Node* node)
{
    int kind = (node->leaf ? 2 : 0) + (node->large ? 1 : 0);
    node->next = freeList_[kind];
    freeList_[kind] = node;
}

BlockMap::LeafEntry* BlockMap::Locate(uint32_t key)
{
    Node* node = root_;
    for (;;) {
        bool found;
        int i = SearchNode(node->capacity, key, [&](int j) { return node->KeyAt(j); }, found);
        if (node->leaf)
            return found ? &node->leaves()[i] : nullptr;
        node = node->index()[found ? i : i + 1].child;
    }
}

BlockMap::Found BlockMap::Find(uint32_t key)
{
    if (key == cacheKey_ && cacheEntry_)
        return {true, cacheValue_};
    LeafEntry* entry = Locate(key);
    if (!entry)
        return {false, {}};
    cacheKey_ = key;
    cacheValue_ = entry->value;
    cacheEntry_ = entry;
    return {true, entry->value};
}

BlockMap::Found BlockMap::Update(uint32_t key, MapValue value)
{
    LeafEntry* entry = Locate(key);
    if (!entry)
        return {false, {}};
    MapValue old = entry->value;
    entry->value = value;
    cacheKey_ = key;
    cacheValue_ = value;
    cacheEntry_ = entry;
    return {true, old};
}

BlockMap::Found BlockMap::Insert(uint32_t key, MapValue value)
{
    if (key == cacheKey_ && cacheEntry_)
        return {true, cacheValue_};
    Node* parent = nullptr;
    int position = 0;
    Node* node = root_;
    bool check = true;
    for (;;) {
        bool full = node->leaf ? node->count >= node->capacity : node->count >= node->capacity - 1;
        if (check && full) {
            Kind small = node->leaf ? kSmallLeafKind : kSmallIndexKind;
            Node* pieces[3] = {};
            int piecesMade;
            if (!node->large) {
                pieces[0] = Take(static_cast<Kind>(small + 1));
                for (int e = 0; e < node->count; ++e) {
                    if (node->leaf)
                        pieces[0]->leaves()[e] = node->leaves()[e];
                    else
                        pieces[0]->index()[e] = node->index()[e];
                }
                pieces[0]->count = node->count;
                piecesMade = 1;
            } else {
                int third = node->count / 3;
                int sizes[3] = {third, third, node->count - 2 * third};
                int from = 0;
                for (int p = 0; p < 3; ++p) {
                    pieces[p] = Take(small);
                    for (int e = 0; e < sizes[p]; ++e, ++from) {
                        if (node->leaf)
                            pieces[p]->leaves()[e] = node->leaves()[from];
                        else
                            pieces[p]->index()[e] = node->index()[from];
                    }
                    pieces[p]->count = static_cast<int16_t>(sizes[p]);
                }
                piecesMade = 3;
            }
            PutBack(node);
            cacheEntry_ = nullptr;
            cacheKey_ = kSentinel;
            if (parent) {
                IndexEntry* entries = parent->index();
                entries[position] = {pieces[0]->LastKey(), pieces[0]};
                if (piecesMade == 3) {
                    for (int e = parent->count - 1; e > position; --e)
                        entries[e + 2] = entries[e];
                    entries[position + 1] = {pieces[1]->LastKey(), pieces[1]};
                    entries[position + 2] = {pieces[2]->LastKey(), pieces[2]};
                    parent->count = static_cast<int16_t>(parent->count + 2);
                    node = parent;
                    check = false;  // the parent had room for both; go on from it
                    continue;
                }
                node = pieces[0];
            } else if (piecesMade == 1) {
                root_ = node = pieces[0];
            } else {
                Node* top = Take(kSmallIndexKind);
                for (int p = 0; p < 3; ++p)
                    top->index()[p] = {pieces[p]->LastKey(), pieces[p]};
                top->count = 3;
                root_ = node = top;
                check = false;
                continue;
            }
        }
        check = true;
        bool found;
        int i = SearchNode(node->capacity, key, [&](int j) { return node->KeyAt(j); }, found);
        if (node->leaf) {
            LeafEntry* entries = node->leaves();
            if (found) {
                cacheKey_ = key;
                cacheValue_ = entries[i].value;
                cacheEntry_ = &entries[i];
                return {true, entries[i].value};
            }
            for (int e = node->count - 1; e > i; --e)
                entries[e + 1] = entries[e];
            entries[i + 1] = {key, value};
            ++node->count;
            ++entryCount_;
            cacheKey_ = key;
            cacheValue_ = value;
            cacheEntry_ = &entries[i + 1];
            return {false, value};
        }
        parent = node;
        position = found ? i : i + 1;
        node = node->index()[position].child;
    }
}

void BlockMap::Walk(Node* node, const std::function<void(uint32_t, MapValue&)>& fn, uint32_t lo, uint32_t hi)
{
    for (int i = 0; i < node->count; ++i) {
        uint32_t key = node->KeyAt(i);
        if (key < lo)
            continue;
        if (node->leaf) {
            if (key > hi || key == kSentinel)
                return;
            fn(key, node->leaves()[i].value);
        } else {
            Walk(node->index()[i].child, fn, lo, hi);
            if (key > hi)
                return;
        }
    }
}

void BlockMap::ForEach(const std::function<void(uint32_t, MapValue&)>& fn, uint32_t lo, uint32_t hi)
{
    Walk(root_, fn, lo, hi);
    // A visitor may have changed the cached entry's value in place.
    if (cacheEntry_)
        cacheValue_ = cacheEntry_->value;
}

void BlockMap::FreeAll()
{
    while (poolChain_) {
        void* next;
        std::memcpy(&next, poolChain_, sizeof next);
        free_(poolChain_, ctx_);
        poolChain_ = next;
    }
    root_ = nullptr;
    for (auto& head : freeList_)
        head = nullptr;
    cacheEntry_ = nullptr;
    cacheKey_ = kSentinel;
}

BlockMap::Shape BlockMap::RootShape() const { return {root_->leaf, root_->large, root_->count}; }

std::vector<BlockMap::Shape> BlockMap::ChildShapes() const
{
    std::vector<Shape> shapes;
    if (!root_->leaf)
        for (int i = 0; i < root_->count; ++i) {
            Node* c = root_->index()[i].child;
            shapes.push_back({c->leaf, c->large, c->count});
        }
    return shapes;
}

}  // namespace platform::recstore
