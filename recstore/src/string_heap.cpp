#include "string_heap.h"

#include "bytes.h"
#include "error_exit.h"

#include <cstring>

namespace platform::recstore {

namespace {

constexpr int kStateOffset = 0;

void WINAPI HeapPageDropped(void* ctx, WORD page) { static_cast<StringHeap*>(ctx)->PageDropped(page); }

uint16_t Used(const uint8_t* entry) { return Get16(entry); }

}  // namespace

StringHeap* StringHeap::Of(const void* record) { return record ? StateAt<StringHeap>(record, kStateOffset) : nullptr; }

StringHeap* StringHeap::AttachRecord(void* record, BufferManager& bm, void* ctx)
{
    auto* heap = new StringHeap(record, bm, ctx);
    SetStateAt(record, kStateOffset, heap);
    return heap;
}

void StringHeap::DetachRecord(void* record)
{
    delete Of(record);
    SetStateAt<StringHeap>(record, kStateOffset, nullptr);
}

StringHeap::StringHeap(void* record, BufferManager& bm, void* ctx) : bm_(bm) { Attach(); }

StringHeap::~StringHeap() { Detach(); }

void StringHeap::Attach()
{
    pageCount_ = 0;
    freeSpace_.Clear();
    freeSpace_.Set(0, kPageSize);  // the next new page
    heapId_ = bm_.GetId();
    dirId_ = bm_.GetId();
    bm_.RegisterOwner(heapId_, this, HeapPageDropped);
}

void StringHeap::Detach()
{
    bm_.Release(kSlotStaging);
    bm_.Release(kSlotHeap);
    bm_.Release(kSlotDirectory);
    bm_.ReleaseId(heapId_);
    bm_.ReleaseId(dirId_);
}

void StringHeap::Reattach()
{
    Detach();
    Attach();
}

uint8_t* StringHeap::DirEntry(uint32_t page, uint16_t slot)
{
    uint8_t* dir = bm_.Pin(slot, BlockKey(dirId_, static_cast<uint16_t>(page / kDirEntriesPerPage)));
    return dir + kPageHeader + 3 * (page % kDirEntriesPerPage);
}

void StringHeap::PageDropped(uint16_t page)
{
    uint8_t* entry = DirEntry(page, kSlotDirectoryInCallback);
    bm_.MarkDirty(kSlotDirectoryInCallback);
    entry[2] |= kInFile;
    bm_.Release(kSlotDirectoryInCallback);
}

// Reads a page that is only in the file into the slot's buffer. On a failed
// read the page keeps its "in the file" mark and its buffer is let go, so
// nothing of the failed read is ever kept, changed or stored over the good page.
uint8_t* StringHeap::LoadIfInFile(uint32_t page, uint16_t slot, uint8_t* entry)
{
    uint32_t key = BlockKey(heapId_, static_cast<uint16_t>(page));
    uint8_t* buffer = bm_.Pin(slot, key);
    if (!(entry[2] & kInFile))
        return buffer;
    if (!ReadPageAt(buffer, page)) {
        bm_.Abandon(key);
        return nullptr;
    }
    entry = DirEntry(page);
    entry[2] &= static_cast<uint8_t>(~kInFile);
    bm_.MarkDirty(kSlotDirectory);
    bm_.MarkAbandonable(key);  // a clean copy of the file until written to
    return buffer;
}

void StringHeap::NoteUsed(uint32_t page, uint32_t used)
{
    freeSpace_.Set(page, static_cast<uint16_t>(used <= kPageSize ? kPageSize - used : 0));
    if (page + 1 >= pageCount_ && pageCount_ < kMaxHeapPages)
        freeSpace_.Set(pageCount_, kPageSize);
}

StringHeap::Space StringHeap::Allocate(uint32_t n, bool restOfPage)
{
    for (uint32_t page = freeSpace_.FirstFit(n, 0); page != FreeSpaceIndex::kNone && page <= pageCount_ &&
                                                    page < kMaxHeapPages;
         page = freeSpace_.FirstFit(n, page + 1)) {
        uint8_t* entry = DirEntry(page);
        uint32_t used = Used(entry);
        if (page == pageCount_)
            used = 0;  // past the last page: a new one
        else if (used < kPageHeader)
            continue;
        if (kPageSize - used < n)
            continue;
        uint8_t* buffer;
        if (used == 0) {
            if (pageCount_ >= kMaxHeapPages)
                break;
            ++pageCount_;
            buffer = bm_.Pin(kSlotHeap, BlockKey(heapId_, static_cast<uint16_t>(page)));
            std::memset(buffer, 0, kPageSize);
            entry = DirEntry(page);
            used = kPageHeader;
            entry[2] = static_cast<uint8_t>((entry[2] & ~kInFile) | kTaken);
        } else {
            buffer = LoadIfInFile(page, kSlotHeap, entry);
            if (!buffer)
                continue;  // unreadable: leave it as it is in the file
            entry = DirEntry(page);
        }
        bm_.MarkDirty(kSlotHeap);
        entry[2] |= kChanged;
        uint32_t size = restOfPage ? kPageSize - used : n;
        Put16(entry, static_cast<uint16_t>(used + size));
        NoteUsed(page, used + size);
        bm_.MarkDirty(kSlotDirectory);
        return {Handle(page, used), buffer + used, size};
    }
    Exhausted("the string heap has used all its pages");
}

uint8_t* StringHeap::Address(uint32_t handle, uint16_t slot, uint32_t expectedKey, bool forWrite)
{
    if (handle == kNoHandle)
        return nullptr;
    uint32_t page = handle >> 16, offset = handle & 0xFFFF;
    if (page >= pageCount_)
        return nullptr;
    uint8_t* entry = DirEntry(page);
    uint32_t used = Used(entry);
    if (used < kPageHeader || used > kPageSize || offset < kPageHeader || offset + kRecordHeader > used)
        return nullptr;
    uint8_t* buffer = LoadIfInFile(page, slot, entry);
    if (!buffer)
        return nullptr;
    uint8_t* record = buffer + offset;
    if (offset + kRecordHeader + Get16(record + 6) > used)
        return nullptr;
    if (expectedKey != kNoHandle && Get32(record) != expectedKey)
        return nullptr;
    if (forWrite)
        Touched(handle, slot);
    return record;
}

void StringHeap::Touched(uint32_t handle, uint16_t slot)
{
    bm_.MarkDirty(slot);
    uint8_t* entry = DirEntry(handle >> 16);
    entry[2] |= kChanged;
    bm_.MarkDirty(kSlotDirectory);
}

bool StringHeap::Delete(uint32_t handle, uint32_t key, const std::function<void(uint32_t, uint32_t)>& moved)
{
    uint8_t* record = Address(handle, kSlotHeap, key);
    if (!record)
        return false;
    uint32_t page = handle >> 16, offset = handle & 0xFFFF;
    uint8_t* buffer = record - offset;
    uint32_t used = Used(DirEntry(page));
    uint32_t size = kRecordHeader + Get16(record + 6);
    std::memmove(buffer + offset, buffer + offset + size, used - offset - size);
    std::memset(buffer + used - size, 0, size);  // vacated bytes stay zero
    uint32_t newUsed = used - size;
    uint8_t* entry = DirEntry(page);
    Put16(entry, static_cast<uint16_t>(newUsed));
    NoteUsed(page, newUsed);
    entry[2] |= kChanged;
    bm_.MarkDirty(kSlotDirectory);
    bm_.MarkDirty(kSlotHeap);
    // Tell the owners of the moved records where they are now; a damaged tail
    // ends the walk.
    std::vector<std::pair<uint32_t, uint32_t>> moves;
    for (uint32_t at = offset; at + kRecordHeader <= newUsed;) {
        uint32_t length = Get16(buffer + at + 6);
        if (at + kRecordHeader + length > newUsed)
            break;
        moves.emplace_back(Get32(buffer + at), Handle(page, at));
        at += kRecordHeader + length;
    }
    for (auto [key, h] : moves)
        moved(key, h);
    return true;
}

void StringHeap::ForEachRecord(const std::function<void(uint32_t, uint32_t)>& visit)
{
    for (uint32_t page = 0; page < pageCount_; ++page) {
        uint8_t* entry = DirEntry(page);
        uint32_t used = Used(entry);
        if (used < kPageHeader || used > kPageSize)
            continue;
        uint8_t* buffer = LoadIfInFile(page, kSlotHeap, entry);
        if (!buffer)
            continue;
        std::vector<std::pair<uint32_t, uint32_t>> records;
        for (uint32_t at = kPageHeader; at + kRecordHeader <= used;) {
            uint32_t length = Get16(buffer + at + 6);
            if (at + kRecordHeader + length > used)
                break;
            records.emplace_back(Get32(buffer + at), Handle(page, at));
            at += kRecordHeader + length;
        }
        for (auto [key, h] : records)
            visit(key, h);
    }
    bm_.Release(kSlotHeap);
    bm_.Release(kSlotDirectory);
}

bool StringHeap::ReadPageAt(uint8_t* buffer, uint32_t page)
{
    return in_ && in_->Seek(inBase_ + page * kPageSize) && in_->Read(buffer, kPageSize);
}

bool StringHeap::WritePageAt(const uint8_t* buffer, uint32_t page)
{
    return out_ && out_->Seek(outBase_ + page * kPageSize) && out_->Write(buffer, kPageSize);
}

bool StringHeap::ReadNextPage(uint8_t* buffer) { return in_ && in_->Read(buffer, kPageSize); }

bool StringHeap::WriteNextPage(const uint8_t* buffer) { return out_ && out_->Write(buffer, kPageSize); }

bool StringHeap::ReadHeader(uint32_t& pageCount)
{
    uint8_t header[kMagicSize + 2];
    if (!in_ || !in_->Read(header, sizeof header))
        return false;
    for (uint32_t i = 0; i < kMagicSize; ++i) {
        if (i == kFormatCharOffset) {
            if (header[i] != '1' && header[i] != '2')
                return false;
        } else if (header[i] != static_cast<uint8_t>(kDictionaryMagic[i])) {
            return false;
        }
    }
    pageCount = Get16(header + kMagicSize);
    return true;
}

bool StringHeap::WriteHeader(uint32_t pageCount)
{
    uint8_t header[kMagicSize + 2];
    std::memcpy(header, kDictionaryMagic, kMagicSize);
    header[kFormatCharOffset] = '2';
    Put16(header + kMagicSize, static_cast<uint16_t>(pageCount));
    if (!out_ || !out_->Write(header, sizeof header) || !out_->Tell(outBase_))
        return false;
    if (inBase_ == 0)
        inBase_ = outBase_;
    return true;
}

bool StringHeap::SkipPages(uint32_t pageCount)
{
    return in_ && in_->Tell(inBase_) && in_->Seek(inBase_ + pageCount * kPageSize);
}

}  // namespace platform::recstore
