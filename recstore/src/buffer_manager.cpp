#include "buffer_manager.h"

#include "record_state.h"
#include "error_exit.h"

#include <cstring>
#include <new>
#include <vector>

namespace platform::recstore {

namespace {
constexpr int kStateOffset = 8;
constexpr uint16_t kBitmapBytesReserved = 2;  // ids 0 to 15
}  // namespace

void BufferManager::Ring::Add(uint16_t x)
{
    if (head == kNone) {
        prev[x] = next[x] = x;
    } else {
        uint16_t oldest = next[head];
        next[x] = oldest;
        prev[oldest] = x;
        next[head] = x;
        prev[x] = head;
    }
    head = x;
    ++size;
}

void BufferManager::Ring::Remove(uint16_t x)
{
    if (next[x] == x) {
        head = kNone;
    } else {
        next[prev[x]] = next[x];
        prev[next[x]] = prev[x];
        if (head == x)
            head = prev[x];
    }
    prev[x] = next[x] = kNone;
    --size;
}

uint16_t BufferManager::Ring::TakeOldest()
{
    uint16_t oldest = next[head];
    Remove(oldest);
    return oldest;
}

BufferManager* BufferManager::Of(const BMcontext* bm)
{
    return bm ? StateAt<BufferManager>(bm->bytes, kStateOffset) : nullptr;
}

void* BufferManager::Table(size_t bytes, bool clear)
{
    void* table = alloc_(static_cast<DWORD>(bytes ? bytes : 1), ctx_);
    if (!table)
        throw std::bad_alloc();
    if (clear)
        std::memset(table, 0, bytes);
    tables_[tableCount_++] = table;
    return table;
}

int BufferManager::Init(BMcontext* bm, BMallocFn alloc, BMfreeFn free, BMallocBufferFn allocBuffer, void* ctx,
                        BMfileFn fileSet, BMfreeFn freeBuffer, uint16_t pointerCount)
{
    if (!bm || !alloc || !free || !fileSet)
        return -1;
    const uint8_t* b = bm->bytes;
    uint16_t swapLimit = base::LoadU16(b + BM_SWAP_LIMIT_OFFSET);
    uint16_t initial = base::LoadU16(b + BM_INITIAL_BUFFERS_OFFSET);
    uint16_t maximum = base::LoadU16(b + BM_MAX_BUFFERS_OFFSET);
    uint16_t savedMax = base::LoadU16(b + BM_SAVED_MAX_BUFFERS_OFFSET);
    // Counts the tables cannot describe: more swap pages than the 15-bit links
    // hold, no buffer at all, or fewer buffers allowed than made at the start.
    if (swapLimit > kMaxSwapPages || initial == 0 || maximum < initial || pointerCount == 0)
        return -1;

    auto* m = new (std::nothrow) BufferManager;
    if (!m)
        return -1;
    m->bm_ = bm;
    m->alloc_ = alloc;
    m->free_ = free;
    m->allocBuffer_ = allocBuffer;
    m->freeBuffer_ = freeBuffer ? freeBuffer : free;
    m->ctx_ = ctx;
    m->pointerCount_ = pointerCount;
    m->swapLimit_ = swapLimit;
    m->initialBuffers_ = initial;
    m->maxBuffers_ = maximum;
    m->savedMaxBuffers_ = savedMax;
    m->tableBuffers_ = maximum > savedMax ? maximum : savedMax;
    uint16_t n = m->tableBuffers_;
    try {
        m->slotAddress_ = static_cast<void**>(m->Table(sizeof(void*) * pointerCount));
        m->slotBuffer_ = static_cast<uint16_t*>(m->Table(2u * pointerCount));
        // A swap page's places are set when it is first taken: a context
        // that never swaps never touches them.
        m->swapPageKey_ = static_cast<uint32_t*>(m->Table(4u * swapLimit, false));
        m->swapList_ = static_cast<uint8_t*>(m->Table(swapLimit, false));
        m->bufferKey_ = static_cast<uint32_t*>(m->Table(4u * n));
        m->bufferMemory_ = static_cast<uint8_t**>(m->Table(sizeof(void*) * n));
        m->bufferState_ = static_cast<BufferState*>(m->Table(sizeof(BufferState) * n));
        auto* bufferPrev = static_cast<uint16_t*>(m->Table(2u * n));
        auto* bufferNext = static_cast<uint16_t*>(m->Table(2u * n));
        auto* swapPrev = static_cast<uint16_t*>(m->Table(2u * swapLimit, false));
        auto* swapNext = static_cast<uint16_t*>(m->Table(2u * swapLimit, false));
        for (auto& ring : m->buffers_)
            ring = {bufferPrev, bufferNext};
        for (auto& ring : m->swapPages_)
            ring = {swapPrev, swapNext};
    } catch (const std::bad_alloc&) {
        for (int t = 0; t < m->tableCount_; ++t)
            free(m->tables_[t], ctx);
        delete m;
        return -1;
    }

    for (uint16_t s = 0; s < pointerCount; ++s)
        m->slotBuffer_[s] = kNone;
    for (uint16_t i = 0; i < n; ++i) {
        m->bufferKey_[i] = 0xFFFFFFFF;
        m->bufferMemory_[i] = nullptr;
        m->bufferState_[i] = BufferState{};
        m->buffers_[0].prev[i] = m->buffers_[0].next[i] = kNone;
    }
    SetStateAt(bm->bytes, kStateOffset, m);
    SetStateAt(bm->bytes, BM_SLOT_TABLE_OFFSET, m->slotAddress_);
    base::StoreU16(bm->bytes + BM_POINTER_COUNT_OFFSET, pointerCount);
    base::StoreU16(bm->bytes + BM_SIXTEEN_OFFSET, 16);
    std::memset(bm->bytes + BM_ERROR_EXIT_OFFSET, 0, 32);
    SetStateAt<BMswapFile>(bm->bytes, BM_SWAP_FILE_OFFSET, nullptr);
    fileSet(bm, ctx);

    for (uint16_t i = 0; i < initial; ++i) {
        auto* memory = static_cast<uint8_t*>(alloc(kPageSize, ctx));
        if (!memory) {
            m->Uninit(fileSet == BMFileSet ? BMFileUnset : nullptr);
            return -1;
        }
        m->bufferMemory_[i] = memory;
        m->bufferState_[i].place = kFree;
        m->buffers_[kFree].Add(i);
        m->allocatedBuffers_ = m->highWater_ = static_cast<uint16_t>(i + 1);
    }
    m->Publish();
    uint8_t* bitmap = m->Pin(kSlotIdBitmap, 0);
    std::memset(bitmap, 0xFF, kBitmapBytesReserved);
    m->MarkDirty(kSlotIdBitmap);
    m->Release(kSlotIdBitmap);
    return 0;
}

void BufferManager::Uninit(BMfileFn fileUnset)
{
    if (fileUnset)
        fileUnset(bm_, ctx_);
    else if (BMswapFile* file = SwapFile()) {
        // Set-up failed after the swap file was made: close it the default way.
        int err = 0;
        file->close(file, &err);
    }
    map_.Clear();
    for (uint16_t i = 0; i < tableBuffers_; ++i)
        if (bufferMemory_[i])
            freeBuffer_(bufferMemory_[i], ctx_);
    for (int t = 0; t < tableCount_; ++t)
        free_(tables_[t], ctx_);
    SetStateAt<BufferManager>(bm_->bytes, kStateOffset, nullptr);
    SetStateAt<void*>(bm_->bytes, BM_SLOT_TABLE_OFFSET, nullptr);
    delete this;
}

void BufferManager::Publish()
{
    base::StoreU16(bm_->bytes + BM_SWAP_READS_OFFSET, static_cast<uint16_t>(swapReads_));
    base::StoreU16(bm_->bytes + BM_SWAP_WRITES_OFFSET, static_cast<uint16_t>(swapWrites_));
    base::StoreU16(bm_->bytes + BM_MAX_BUFFERS_OFFSET, maxBuffers_);
}

BMswapFile* BufferManager::SwapFile() const { return StateAt<BMswapFile>(bm_->bytes, BM_SWAP_FILE_OFFSET); }

bool BufferManager::SwapTransfer(uint16_t page, uint8_t* buffer, bool write)
{
    BMswapFile* file = SwapFile();
    if (!file)
        return false;
    int err = 0;
    file->seek(file, static_cast<DWORD>(page) * kPageSize, &err);
    if (err)
        return false;
    if (write)
        file->write(file, buffer, kPageSize, &err);
    else
        file->read(file, buffer, kPageSize, &err);
    return err == 0;
}

uint8_t* BufferManager::SlotBuffer(uint16_t slot) const
{
    return slot < pointerCount_ ? static_cast<uint8_t*>(slotAddress_[slot]) : nullptr;
}

uint32_t BufferManager::SlotKey(uint16_t slot) const
{
    if (slot >= pointerCount_ || slotBuffer_[slot] == kNone)
        return 0xFFFFFFFF;
    return bufferKey_[slotBuffer_[slot]];
}

bool BufferManager::Resident(uint32_t key)
{
    auto found = map_.Find(key);
    return found.present && (found.value.word & kResident);
}

void BufferManager::TakeOffList(uint16_t buffer)
{
    uint8_t place = bufferState_[buffer].place;
    if (place <= kReleased)
        buffers_[place].Remove(buffer);
    bufferState_[buffer].place = kNoList;
}

void BufferManager::Bind(uint16_t slot, uint16_t buffer)
{
    slotAddress_[slot] = bufferMemory_[buffer];
    slotBuffer_[slot] = buffer;
    BufferState& state = bufferState_[buffer];
    // Fifteen slots on one block is the most the pin count holds.
    if (state.pins == 15)
        Exhausted("a block is pinned in more than 15 slots");
    ++state.pins;
    state.place = kPinned;
}

uint8_t* BufferManager::PinAnew(uint16_t slot, uint32_t key)
{
    if (slot >= pointerCount_)
        Exhausted("a pointer slot beyond the context's count was used");
    if (slotBuffer_[slot] != kNone)
        ReleaseHeld(slot);
    MapValue value = map_.Insert(key, {kNone, 0}).value;
    if (!(value.word & kResident)) {
        uint16_t buffer = GetBuffer(true);
        value = map_.Find(key).value;
        if (value.word & kResident) {
            // An owner callback pinned this block while a buffer was found.
            bufferState_[buffer].place = kFree;
            buffers_[kFree].Add(buffer);
        } else {
            value.word = (value.word & ~kBufferMask) | kResident | buffer;
            map_.Update(key, value);
            bufferKey_[buffer] = key;
            Bind(slot, buffer);
            uint8_t* memory = bufferMemory_[buffer];
            if (value.word & kValid) {
                if (!SwapTransfer(static_cast<uint16_t>(value.swapPage), memory, false))
                    Exhausted("a swap page could not be read back");
                swapPages_[1].Add(static_cast<uint16_t>(value.swapPage));
                swapList_[value.swapPage] = kSwapCopy;
                ++swapReads_;
                Publish();
            } else {
                std::memset(memory, 0, kPageSize);
            }
            return memory;
        }
    }
    uint16_t buffer = static_cast<uint16_t>(value.word & kBufferMask);
    uint8_t place = bufferState_[buffer].place;
    if (place <= kReleased) {
        buffers_[place].Remove(buffer);
        if (place == kClean && (value.word & kValid)) {
            swapPages_[1].Add(static_cast<uint16_t>(value.swapPage));
            swapList_[value.swapPage] = kSwapCopy;
        }
    }
    Bind(slot, buffer);
    return bufferMemory_[buffer];
}

uint8_t* BufferManager::PinFrom(uint16_t slot, uint16_t fromSlot)
{
    uint32_t key = SlotKey(fromSlot);
    if (key == 0xFFFFFFFF)
        return nullptr;
    return Pin(slot, key);
}

void BufferManager::ReleaseHeld(uint16_t slot)
{
    uint16_t buffer = slotBuffer_[slot];
    BufferState& state = bufferState_[buffer];
    // A broken manager's lists may be half changed: it only forgets the slot.
    if (!broken_ && state.pins > 0 && --state.pins == 0) {
        state.place = kReleased;
        buffers_[kReleased].Add(buffer);
    }
    slotAddress_[slot] = nullptr;
    slotBuffer_[slot] = kNone;
}

void BufferManager::MarkDirty(uint16_t slot)
{
    if (slot >= pointerCount_ || slotBuffer_[slot] == kNone)
        return;
    BufferState& state = bufferState_[slotBuffer_[slot]];
    state.dirty = true;
    state.abandonable = false;
}

uint16_t BufferManager::GetBuffer(bool mayGrow)
{
    uint16_t buffer = kNone;
    if (!buffers_[kFree].Empty()) {
        buffer = buffers_[kFree].head;
        buffers_[kFree].Remove(buffer);
    } else if (mayGrow && allocatedBuffers_ < maxBuffers_ && allocBuffer_) {
        UINT_PTR out[2] = {0, 1};
        allocBuffer_(out, ctx_);
        if (out[1] == 0 && out[0] != 0) {
            for (uint16_t i = 0; i < tableBuffers_; ++i)
                if (bufferState_[i].place == kNoMemory) {
                    buffer = i;
                    break;
                }
            if (buffer == kNone) {
                freeBuffer_(reinterpret_cast<void*>(out[0]), ctx_);
            } else {
                bufferMemory_[buffer] = reinterpret_cast<uint8_t*>(out[0]);
                ++allocatedBuffers_;
                if (allocatedBuffers_ > highWater_)
                    highWater_ = allocatedBuffers_;
            }
        }
    }
    if (buffer == kNone)
        buffer = Evict();
    bufferState_[buffer] = BufferState{0, false, false, kTaken};
    bufferKey_[buffer] = 0xFFFFFFFF;
    buffers_[0].prev[buffer] = buffers_[0].next[buffer] = kNone;
    return buffer;
}

uint16_t BufferManager::Evict()
{
    if (buffers_[kClean].Empty()) {
        if (buffers_[kReleased].Empty())
            Exhausted("every buffer is pinned");
        Ring& released = buffers_[kReleased];
        uint16_t oldest = released.next[released.head];
        uint32_t key = bufferKey_[oldest];
        if (bufferState_[oldest].abandonable) {
            auto owner = owners_.find(static_cast<uint16_t>(key >> 16));
            if (owner != owners_.end() && owner->second.fn && owner->second.hasCtx) {
                Owner told = owner->second;
                Abandon(key);
                buffers_[kFree].Remove(oldest);
                bufferState_[oldest].place = kTaken;
                told.fn(told.ctx, static_cast<WORD>(key & 0xFFFF));
                return oldest;
            }
        }
        SwapOut(oldest);
    }
    uint16_t buffer = buffers_[kClean].TakeOldest();
    uint32_t key = bufferKey_[buffer];
    MapValue value = map_.Find(key).value;
    value.word &= ~(kResident | kBufferMask);
    map_.Update(key, value);
    bufferState_[buffer].place = kTaken;
    return buffer;
}

void BufferManager::SwapOut(uint16_t buffer)
{
    buffers_[kReleased].Remove(buffer);
    uint32_t key = bufferKey_[buffer];
    MapValue value = map_.Find(key).value;
    bool valid = value.word & kValid;
    uint16_t page;
    if (valid) {
        page = static_cast<uint16_t>(value.swapPage);
        if (swapList_[page] == kSwapCopy) {
            swapPages_[1].Remove(page);
            swapList_[page] = kSwapNoList;
        }
    } else {
        page = TakeSwapPage();
    }
    if (bufferState_[buffer].dirty || !valid) {
        while (!SwapTransfer(page, bufferMemory_[buffer], true)) {
            // The page is given up, and so are the pages never used yet.
            swapPageKey_[page] = 0xFFFFFFFF;
            nextUnusedSwapPage_ = swapLimit_;
            page = TakeSwapPage();
        }
        ++swapWrites_;
        Publish();
    }
    bufferState_[buffer].dirty = false;
    value.swapPage = page;
    value.word |= kValid;
    map_.Update(key, value);
    bufferState_[buffer].place = kClean;
    buffers_[kClean].Add(buffer);
    swapPageKey_[page] = key;
}

uint16_t BufferManager::TakeSwapPage()
{
    if (!swapPages_[0].Empty()) {
        uint16_t page = swapPages_[0].TakeOldest();
        swapList_[page] = kSwapNoList;
        return page;
    }
    if (nextUnusedSwapPage_ < swapLimit_) {
        uint16_t page = nextUnusedSwapPage_++;
        swapPageKey_[page] = 0xFFFFFFFF;
        swapList_[page] = kSwapNoList;
        swapPages_[0].prev[page] = swapPages_[0].next[page] = kNone;
        return page;
    }
    if (!swapPages_[1].Empty()) {
        uint16_t page = swapPages_[1].TakeOldest();
        swapList_[page] = kSwapNoList;
        uint32_t key = swapPageKey_[page];
        auto found = map_.Find(key);
        if (found.present) {
            MapValue value = found.value;
            value.word &= ~kValid;
            value.swapPage = kNone;
            map_.Update(key, value);
        }
        swapPageKey_[page] = 0xFFFFFFFF;
        return page;
    }
    Exhausted("the swap file is exhausted");
}

void BufferManager::FreeSwapPage(uint16_t page)
{
    if (page >= swapLimit_ || swapList_[page] == kSwapFree)
        return;
    if (swapList_[page] == kSwapCopy)
        swapPages_[1].Remove(page);
    swapPages_[0].Add(page);
    swapList_[page] = kSwapFree;
    swapPageKey_[page] = 0xFFFFFFFF;
}

void BufferManager::MarkAbandonable(uint32_t key)
{
    auto found = map_.Find(key);
    if (!found.present || !(found.value.word & kResident))
        return;
    MapValue value = found.value;
    BufferState& state = bufferState_[value.word & kBufferMask];
    state.dirty = false;
    state.abandonable = true;
    if (value.word & kValid) {
        FreeSwapPage(static_cast<uint16_t>(value.swapPage));
        value.word &= ~kValid;
        value.swapPage = kNone;
        map_.Update(key, value);
    }
}

void BufferManager::Abandon(uint32_t key)
{
    auto found = map_.Find(key);
    if (!found.present)
        return;
    MapValue value = found.value;
    if (value.word & kResident) {
        uint16_t buffer = static_cast<uint16_t>(value.word & kBufferMask);
        TakeOffList(buffer);
        bufferState_[buffer] = BufferState{0, false, false, kFree};
        bufferKey_[buffer] = 0xFFFFFFFF;
        buffers_[kFree].Add(buffer);
        for (uint16_t s = 0; s < pointerCount_; ++s)
            if (slotBuffer_[s] == buffer) {
                slotBuffer_[s] = kNone;
                slotAddress_[s] = nullptr;
            }
    }
    if (value.word & kValid)
        FreeSwapPage(static_cast<uint16_t>(value.swapPage));
    map_.Update(key, {kNone, 0});
}

void BufferManager::RegisterOwner(uint16_t id, void* ctx, BMownerFn fn)
{
    Owner& owner = owners_[id];
    owner.fn = fn;
    owner.ctx = ctx;
    owner.hasCtx = true;
}

uint16_t BufferManager::GetId()
{
    uint8_t* bitmap = Pin(kSlotIdBitmap, 0);
    MarkDirty(kSlotIdBitmap);
    for (uint32_t byte = 0; byte < kPageSize; ++byte) {
        if (bitmap[byte] == 0xFF)
            continue;
        for (int bit = 0; bit < 8; ++bit) {
            uint8_t mask = static_cast<uint8_t>(0x80 >> bit);
            if (!(bitmap[byte] & mask)) {
                bitmap[byte] |= mask;
                Release(kSlotIdBitmap);
                return static_cast<uint16_t>(8 * byte + bit);
            }
        }
    }
    Release(kSlotIdBitmap);
    Exhausted("all 32768 block ids are in use");
}

void BufferManager::ReleaseId(uint16_t id)
{
    if (id < kFirstFreeId || broken_)
        return;
    for (uint32_t key : map_.KeysOf(id))
        Abandon(key);
    uint8_t* bitmap = Pin(kSlotIdBitmap, 0);
    bitmap[id / 8] &= static_cast<uint8_t>(~(0x80 >> (id % 8)));
    MarkDirty(kSlotIdBitmap);
    Release(kSlotIdBitmap);
    auto owner = owners_.find(id);
    if (owner != owners_.end())
        owner->second.fn = nullptr;
}

uint16_t BufferManager::Freeze()
{
    maxBuffers_ = initialBuffers_;
    while (allocatedBuffers_ > maxBuffers_) {
        uint16_t buffer = GetBuffer(false);
        freeBuffer_(bufferMemory_[buffer], ctx_);
        bufferMemory_[buffer] = nullptr;
        bufferState_[buffer].place = kNoMemory;
        --allocatedBuffers_;
    }
    Publish();
    return allocatedBuffers_;
}

void BufferManager::Thaw()
{
    maxBuffers_ = savedMaxBuffers_;
    Publish();
}

}  // namespace platform::recstore
