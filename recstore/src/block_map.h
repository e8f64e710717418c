// The buffer manager's index from a block key to where the block is: an
// in-memory B+ tree with a one-entry cache, small and large nodes carved ten at
// a time from the context's allocator, and grow-then-split-in-three on the way
// down. Entries are never removed.
#pragma once

#include <recstore.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::recstore {

struct MapValue {
    uint32_t swapPage = 0;
    uint32_t word = 0;  // buffer number in bits 0-28, resident bit 29, swap copy valid bit 30
    bool operator==(const MapValue&) const = default;
};

class BlockMap {
public:
    static constexpr uint32_t kSentinel = 0xFFFFFFFF;
    static constexpr int kSmallLeaf = 15, kLargeLeaf = 31, kSmallIndex = 31, kLargeIndex = 63;

    struct Found {
        bool present;
        MapValue value;
    };

    BlockMap() = default;
    BlockMap(const BlockMap&) = delete;
    BlockMap& operator=(const BlockMap&) = delete;
    ~BlockMap() { FreeAll(); }

    // 0, or -1 when an allocation fails.
    int Init(BMallocFn alloc, BMfreeFn free, void* ctx);
    // present with the stored value (unchanged), or absent after entering value.
    Found Insert(uint32_t key, MapValue value);
    Found Find(uint32_t key);
    // Replaces the value of a present key; gives the old one.
    Found Update(uint32_t key, MapValue value);
    // Every entry but the sentinel in key order, keys lo..hi only; the visitor may
    // change the value, and the cache follows.
    void ForEach(const std::function<void(uint32_t key, MapValue& value)>& fn, uint32_t lo = 0,
                 uint32_t hi = kSentinel - 1);
    void FreeAll();

    int32_t EntryCount() const { return entryCount_; }

    // For tests: the shape of the tree.
    struct Shape {
        bool leaf;
        bool large;
        int count;
    };
    Shape RootShape() const;
    std::vector<Shape> ChildShapes() const;

private:
    struct Node;
    struct LeafEntry {
        uint32_t key;
        MapValue value;
    };
    struct IndexEntry {
        uint32_t key;
        Node* child;
    };
    enum Kind { kSmallIndexKind, kLargeIndexKind, kSmallLeafKind, kLargeLeafKind };

    static size_t NodeBytes(int kind);
    Node* Take(Kind kind);
    void PutBack(Node* node);
    LeafEntry* Locate(uint32_t key);
    void Walk(Node* node, const std::function<void(uint32_t, MapValue&)>& fn, uint32_t lo, uint32_t hi);

    Node* root_ = nullptr;
    int32_t entryCount_ = 0;
    Node* freeList_[4] = {};
    void* poolChain_ = nullptr;
    BMallocFn alloc_ = nullptr;
    BMfreeFn free_ = nullptr;
    void* ctx_ = nullptr;
    uint32_t cacheKey_ = kSentinel;
    MapValue cacheValue_{};
    LeafEntry* cacheEntry_ = nullptr;
};

}  // namespace platform::recstore
