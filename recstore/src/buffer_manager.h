// Fixed 4096-byte blocks named by a 32-bit key (id << 16 | page), reached
// through numbered pointer slots, held in a bounded pool of buffers and moved to
// and from a swap file when the pool is full. Blocks that are a clean copy of
// the owner's file can be abandonable: dropped instead of swapped, and the owner
// told through its callback.
#pragma once

#include "page_table.h"

#include <recstore.h>

#include <cstdint>
#include <unordered_map>

namespace platform::recstore {

// Slots the store's components use (of the 20 the set-up gives).
enum Slot : uint16_t {
    kSlotIdBitmap = 0,
    kSlotTableLeaf = 2,
    kSlotTableIndex = 3,
    kSlotStaging = 4,
    kSlotHeap = 5,
    kSlotDirectory = 6,
    kSlotDirectoryInCallback = 7,
    kSlotList1 = 8,
    kSlotList2 = 9,
    kSlotList3 = 10,
    kSlotText = 11,
    kSlotWord = 12,
    kSlotQueryCopy = 13,
    kSlotQueryText = 14,
    kSlotQueryWork = 15,
    kSlotTableWalk = 16,
    kSlotTableStream = 18,  // pages of the symbol table as the file holds them
    kSlotTableSplit = 19,
    kSlotsNeeded = 20,
};

constexpr uint32_t BlockKey(uint16_t id, uint16_t page) { return static_cast<uint32_t>(id) << 16 | page; }

class BufferManager {
public:
    static constexpr uint16_t kNone = 0xFFFF;
    static constexpr uint16_t kMaxSwapPages = 32767;
    static constexpr uint16_t kFirstFreeId = 16;

    // The manager of an initialised context, or null.
    static BufferManager* Of(const BMcontext* bm);
    static int Init(BMcontext* bm, BMallocFn alloc, BMfreeFn free, BMallocBufferFn allocBuffer, void* ctx,
                    BMfileFn fileSet, BMfreeFn freeBuffer, uint16_t pointerCount);
    // Frees everything and clears the context's state pointer.
    void Uninit(BMfileFn fileUnset);

    uint16_t PointerCount() const { return pointerCount_; }
    bool ValidSlot(uint16_t slot) const { return slot < pointerCount_; }
    // Pins the block into the slot and gives its buffer. A slot asked again
    // for the block it holds, as most pins are, answers at once.
    uint8_t* Pin(uint16_t slot, uint32_t key)
    {
        if (slot < pointerCount_ && slotBuffer_[slot] != kNone && bufferKey_[slotBuffer_[slot]] == key)
            return static_cast<uint8_t*>(slotAddress_[slot]);
        return PinAnew(slot, key);
    }
    uint8_t* PinFrom(uint16_t slot, uint16_t fromSlot);
    void Release(uint16_t slot)
    {
        if (slot < pointerCount_ && slotBuffer_[slot] != kNone)
            ReleaseHeld(slot);
    }
    void MarkDirty(uint16_t slot);
    uint8_t* SlotBuffer(uint16_t slot) const;
    // The key the slot holds, or 0xFFFFFFFF.
    uint32_t SlotKey(uint16_t slot) const;
    bool Resident(uint32_t key);

    void Abandon(uint32_t key);
    void MarkAbandonable(uint32_t key);
    void RegisterOwner(uint16_t id, void* ctx, BMownerFn fn);
    uint16_t GetId();
    void ReleaseId(uint16_t id);

    // After the error exit the blocks are lost and the lists may be half
    // changed; what remains may only be torn down, which then touches neither.
    void Break() { broken_ = true; }
    bool Broken() const { return broken_; }

    uint16_t Freeze();
    void Thaw();

    uint32_t SwapReads() const { return swapReads_; }
    uint32_t SwapWrites() const { return swapWrites_; }
    // Swap pages a swap-out could still take: free ones, ones never used, and
    // ones that only duplicate a resident block.
    uint32_t SwapPagesLeft() const
    {
        return static_cast<uint32_t>(swapPages_[0].size) + swapPages_[1].size + (swapLimit_ - nextUnusedSwapPage_);
    }
    uint16_t SwapLimit() const { return swapLimit_; }
    uint16_t AllocatedBuffers() const { return allocatedBuffers_; }
    uint16_t HighWater() const { return highWater_; }
    BMcontext* Context() const { return bm_; }
    BMallocFn Alloc() const { return alloc_; }
    BMfreeFn Free() const { return free_; }
    void* Ctx() const { return ctx_; }

private:
    static constexpr uint32_t kResident = 0x20000000, kValid = 0x40000000, kBufferMask = 0x1FFFFFFF;
    enum Place : uint8_t { kFree = 0, kClean = 1, kReleased = 2, kNoList = 3, kPinned = 5, kNoMemory = 6, kTaken = 7 };
    enum SwapList : uint8_t { kSwapFree = 3, kSwapCopy = 4, kSwapNoList = 0 };
    struct BufferState {
        uint8_t pins = 0;
        bool dirty = false;
        bool abandonable = false;
        uint8_t place = kNoMemory;
    };
    struct Owner {
        BMownerFn fn = nullptr;
        void* ctx = nullptr;
        bool hasCtx = false;
    };
    // A circular list through index tables: the head is the newest, its next the oldest.
    struct Ring {
        uint16_t* prev;
        uint16_t* next;
        uint16_t head = kNone;
        uint16_t size = 0;
        void Add(uint16_t x);
        void Remove(uint16_t x);
        uint16_t TakeOldest();
        bool Empty() const { return head == kNone; }
    };

    BufferManager() = default;
    uint8_t* PinAnew(uint16_t slot, uint32_t key);
    void ReleaseHeld(uint16_t slot);
    void* Table(size_t bytes, bool clear = true);
    uint16_t GetBuffer(bool mayGrow);
    uint16_t Evict();
    void SwapOut(uint16_t buffer);
    uint16_t TakeSwapPage();
    void FreeSwapPage(uint16_t page);
    void TakeOffList(uint16_t buffer);
    void Bind(uint16_t slot, uint16_t buffer);
    void Publish();
    BMswapFile* SwapFile() const;
    bool SwapTransfer(uint16_t page, uint8_t* buffer, bool write);

    BMcontext* bm_ = nullptr;
    BMallocFn alloc_ = nullptr;
    BMfreeFn free_ = nullptr;
    BMallocBufferFn allocBuffer_ = nullptr;
    BMfreeFn freeBuffer_ = nullptr;
    void* ctx_ = nullptr;
    uint16_t pointerCount_ = 0;
    PageTable map_;
    void** slotAddress_ = nullptr;
    uint16_t* slotBuffer_ = nullptr;
    uint16_t swapLimit_ = 0;
    uint16_t nextUnusedSwapPage_ = 0;
    uint32_t* swapPageKey_ = nullptr;
    uint8_t* swapList_ = nullptr;
    uint16_t initialBuffers_ = 0, maxBuffers_ = 0, savedMaxBuffers_ = 0, tableBuffers_ = 0;
    uint16_t allocatedBuffers_ = 0, highWater_ = 0;
    uint8_t** bufferMemory_ = nullptr;
    uint32_t* bufferKey_ = nullptr;
    BufferState* bufferState_ = nullptr;
    Ring buffers_[3];
    Ring swapPages_[2];  // free pages, pages holding a copy of a resident block
    std::unordered_map<uint16_t, Owner> owners_;
    uint32_t swapReads_ = 0, swapWrites_ = 0;
    bool broken_ = false;
    void* tables_[16] = {};
    int tableCount_ = 0;
};

}  // namespace platform::recstore
