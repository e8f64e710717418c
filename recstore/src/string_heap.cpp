#include "string_heap.h"

#include "record_state.h"
#include "error_exit.h"

#include <algorithm>
#include <cstring>

namespace platform::recstore {

namespace {

constexpr int kStateOffset = 0;

void WINAPI HeapPageDropped(void* ctx, WORD page) { static_cast<StringHeap*>(ctx)->PageDropped(page); }

uint16_t Used(const uint8_t* entry) { return base::LoadU16(entry); }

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
    for (FreeSpaceIndex& index : freeSpace_)
        index.Clear();
    classOf_.clear();
    loadedUsed_.clear();
    std::fill(std::begin(classPages_), std::end(classPages_), 0);
    holes_.clear();
    largestHole_.clear();
    peeked_ = kNoPage;
    runCount_ = 0;
    plan_.clear();
    for (FreeSpaceIndex& index : freeSpace_)
        index.Set(0, kPageSize);  // the next new page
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
    TakenFromFile(page);
    return buffer;
}

void StringHeap::TakenFromFile(uint32_t page)
{
    // The page's own buffer may change from now on.
    if (peeked_ == page)
        peeked_ = kNoPage;
    if (page >= runFirst_ && page - runFirst_ < runCount_)
        runCount_ = 0;
    uint8_t* entry = DirEntry(page);
    entry[2] &= static_cast<uint8_t>(~kInFile);
    bm_.MarkDirty(kSlotDirectory);
    bm_.MarkAbandonable(BlockKey(heapId_, static_cast<uint16_t>(page)));  // a clean copy of the file until written to
}

void StringHeap::NoteLoaded(uint32_t page, uint32_t used)
{
    // Pages come in order: room for all of them is made once.
    if (page >= loadedUsed_.size())
        loadedUsed_.resize(std::max<size_t>(page + 1, pageCount_), kPageSize);
    loadedUsed_[page] = static_cast<uint16_t>(used);
}

void StringHeap::IndexLoaded()
{
    if (loadedUsed_.empty())
        return;
    // The pages of the file hold strings; every class may take the next new page.
    std::vector<uint16_t> strings(pageCount_ + 1, 0), others(pageCount_ + 1, 0);
    for (uint32_t page = 0; page < pageCount_ && page < loadedUsed_.size(); ++page)
        strings[page] = static_cast<uint16_t>(kPageSize - std::min<uint32_t>(loadedUsed_[page], kPageSize));
    if (pageCount_ < kMaxHeapPages)
        strings[pageCount_] = others[pageCount_] = kPageSize;
    loadedUsed_.clear();
    classOf_.assign(pageCount_, kStrings);
    for (int c = 0; c < kClasses; ++c)
        freeSpace_[c].Assign(c == kStrings ? strings : others);
}

void StringHeap::NoteUsed(uint32_t page, uint32_t used, uint32_t largestHole)
{
    IndexLoaded();
    // A hole takes n bytes when it leaves room for a hole behind them: the
    // index answers with what every hole of the page surely takes.
    uint32_t tail = used <= kPageSize ? kPageSize - used : 0;
    uint32_t hole = largestHole > kRecordHeader ? largestHole - kRecordHeader : 0;
    if (page >= classOf_.size())
        classOf_.resize(page + 1, kStrings);  // pages of a loaded file take strings
    freeSpace_[classOf_[page]].Set(page, static_cast<uint16_t>(std::max(tail, hole)));
    if (page + 1 >= pageCount_ && pageCount_ < kMaxHeapPages)
        for (FreeSpaceIndex& index : freeSpace_)
            index.Set(pageCount_, kPageSize);
}

StringHeap::Space StringHeap::Allocate(uint32_t n, RecordClass cls, bool restOfPage)
{
    IndexLoaded();
    const FreeSpaceIndex& index = freeSpace_[cls];
    for (uint32_t page = index.FirstFit(n, 0); page != FreeSpaceIndex::kNone && page <= pageCount_ &&
                                               page < kMaxHeapPages;
         page = index.FirstFit(n, page + 1)) {
        uint8_t* entry = DirEntry(page);
        uint32_t used = Used(entry);
        if (page == pageCount_)
            used = 0;  // past the last page: a new one
        else if (used < kPageHeader)
            continue;
        bool tail = kPageSize - used >= n;
        if (!tail && (restOfPage || page >= holes_.size() || holes_[page] == 0))
            continue;
        uint8_t* buffer;
        if (used == 0) {
            if (pageCount_ >= kMaxHeapPages)
                break;
            // The page is this class's from now on, and so are the empty pages
            // reserved behind it, so that a class's pages lie together in the
            // file and a query reads them in few transfers.
            uint32_t reserve = std::min({classPages_[cls] / 2, kRunPages - 1, kMaxHeapPages - 1 - pageCount_});
            classPages_[cls] += 1 + reserve;
            pageCount_ += 1 + reserve;
            if (pageCount_ > classOf_.size())
                classOf_.resize(pageCount_, kStrings);
            for (uint32_t q = page; q < pageCount_; ++q) {
                classOf_[q] = cls;
                for (int c = 0; c < kClasses; ++c)
                    if (c != cls)
                        freeSpace_[c].Set(q, 0);
            }
            for (uint32_t q = page + 1; q < pageCount_; ++q) {
                // Never written to, the block reads as zeros: an empty page.
                uint8_t* reserved = DirEntry(q);
                base::StoreU16(reserved, static_cast<uint16_t>(kPageHeader));
                reserved[2] = static_cast<uint8_t>((reserved[2] & ~kInFile) | kTaken | kChanged);
                bm_.MarkDirty(kSlotDirectory);
                freeSpace_[cls].Set(q, static_cast<uint16_t>(kPageSize - kPageHeader));
            }
            if (pageCount_ < kMaxHeapPages)
                for (FreeSpaceIndex& next : freeSpace_)
                    next.Set(pageCount_, kPageSize);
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
        uint32_t at = used;
        if (!tail && !(at = HoleFor(buffer, used, n)))
            continue;
        bm_.MarkDirty(kSlotHeap);
        entry[2] |= kChanged;
        uint32_t size = restOfPage ? kPageSize - used : n;
        if (at == used) {
            base::StoreU16(entry, static_cast<uint16_t>(used + size));
            // Behind every record: the holes are as they were.
            NoteUsed(page, used + size, page < largestHole_.size() ? largestHole_[page] : 0);
        } else {
            // Into a hole: what it has left over stays a hole behind the record,
            // which holds its length until the caller writes the rest.
            uint32_t hole = kRecordHeader + base::LoadU16(buffer + at + 6);
            std::memset(buffer + at, 0, kRecordHeader);
            base::StoreU16(buffer + at + 6, static_cast<uint16_t>(n - kRecordHeader));
            if (hole > n) {
                base::StoreU32(buffer + at + n, kHoleKey);
                base::StoreU16(buffer + at + n + 6, static_cast<uint16_t>(hole - n - kRecordHeader));
            }
            uint32_t largest = Coalesce(buffer, used).largestHole;
            SetHoles(page, holes_[page] - n, largest);
            NoteUsed(page, used, largest);
        }
        bm_.MarkDirty(kSlotDirectory);
        return {Handle(page, at), buffer + at, size};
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
    if (offset + kRecordHeader + base::LoadU16(record + 6) > used)
        return nullptr;
    if (expectedKey != kNoHandle && base::LoadU32(record) != expectedKey)
        return nullptr;
    if (forWrite)
        Touched(handle, slot);
    return record;
}

const uint8_t* StringHeap::Peek(uint32_t handle, uint16_t slot, uint32_t expectedKey)
{
    if (handle == kNoHandle)
        return nullptr;
    uint32_t page = handle >> 16, offset = handle & 0xFFFF;
    if (page >= pageCount_)
        return nullptr;
    const uint8_t* buffer;
    uint32_t used;
    if (page >= runFirst_ && page - runFirst_ < runCount_) {
        // A page of the run read last, only in the file as long as it is in the run.
        buffer = run_.data() + (page - runFirst_) * kPageSize;
        used = runUsed_[page - runFirst_];
        if (used < kPageHeader || used > kPageSize || offset < kPageHeader || offset + kRecordHeader > used)
            return nullptr;
    } else {
        const uint8_t* entry = DirEntry(page);
        if (!(entry[2] & kInFile))
            return Address(handle, slot, expectedKey);
        used = Used(entry);
        if (used < kPageHeader || used > kPageSize || offset < kPageHeader || offset + kRecordHeader > used)
            return nullptr;
        buffer = InRun(page);
    }
    if (!buffer) {
        uint32_t key = BlockKey(dirId_, kPeekPage);
        // A copy the pool dropped is read again.
        if (peeked_ == page && !bm_.Resident(key))
            peeked_ = kNoPage;
        uint8_t* own = bm_.Pin(slot, key);
        if (peeked_ != page) {
            if (!ReadPageAt(own, page)) {
                peeked_ = kNoPage;
                return nullptr;
            }
            peeked_ = page;
            bm_.MarkAbandonable(key);  // a copy of the file's page: dropped, never swapped
        }
        buffer = own;
    }
    const uint8_t* record = buffer + offset;
    if (offset + kRecordHeader + base::LoadU16(record + 6) > used)
        return nullptr;
    if (expectedKey != kNoHandle && base::LoadU32(record) != expectedKey)
        return nullptr;
    return record;
}

void StringHeap::PlanPeeks(std::vector<uint32_t> pages)
{
    plan_ = std::move(pages);
    planAt_ = 0;
}

void StringHeap::EndPeeks()
{
    plan_.clear();
    runCount_ = 0;
    std::vector<uint8_t>().swap(run_);
}

const uint8_t* StringHeap::InRun(uint32_t page)
{
    if (page >= runFirst_ && page - runFirst_ < runCount_)
        return run_.data() + (page - runFirst_) * kPageSize;
    // A page of the plan starts a run: it and the planned pages close behind
    // it that are only in the file come in one transfer.
    while (planAt_ < plan_.size() && plan_[planAt_] < page)
        ++planAt_;
    if (planAt_ >= plan_.size() || plan_[planAt_] != page)
        return nullptr;
    uint32_t last = page;
    for (size_t next = planAt_ + 1; next < plan_.size(); ++next) {
        uint32_t candidate = plan_[next];
        if (candidate - last > kRunGap + 1 || candidate - page >= kRunPages)
            break;
        bool allInFile = true;
        for (uint32_t q = last + 1; q <= candidate && allInFile; ++q)
            allInFile = (DirEntry(q)[2] & kInFile) != 0;
        if (!allInFile)
            break;
        last = candidate;
    }
    if (last == page)
        return nullptr;  // alone: the single page's buffer does
    uint32_t count = last - page + 1;
    run_.resize(kRunPages * kPageSize);
    runCount_ = 0;
    if (!in_ || !in_->Seek(inBase_ + page * kPageSize) || !in_->Read(run_.data(), count * kPageSize))
        return nullptr;
    runFirst_ = page;
    runCount_ = count;
    for (uint32_t q = 0; q < count; ++q)
        runUsed_[q] = Used(DirEntry(page + q));
    return run_.data();
}

void StringHeap::Touched(uint32_t handle, uint16_t slot)
{
    bm_.MarkDirty(slot);
    uint8_t* entry = DirEntry(handle >> 16);
    entry[2] |= kChanged;
    bm_.MarkDirty(kSlotDirectory);
}

bool StringHeap::Delete(uint32_t handle, uint32_t key)
{
    uint8_t* record = Address(handle, kSlotHeap, key);
    if (!record)
        return false;
    uint32_t page = handle >> 16;
    uint8_t* buffer = record - (handle & 0xFFFF);
    uint32_t used = Used(DirEntry(page));
    uint32_t length = base::LoadU16(record + 6);
    // The hole keeps the record's length and zero bytes.
    std::memset(record, 0, kRecordHeader + length);
    base::StoreU32(record, kHoleKey);
    base::StoreU16(record + 6, static_cast<uint16_t>(length));
    Shape shape = Coalesce(buffer, used);
    std::memset(buffer + shape.used, 0, used - shape.used);  // vacated bytes stay zero
    SetHoles(page, shape.holeBytes, shape.largestHole);
    uint8_t* entry = DirEntry(page);
    base::StoreU16(entry, static_cast<uint16_t>(shape.used));
    NoteUsed(page, shape.used, shape.largestHole);
    entry[2] |= kChanged;
    bm_.MarkDirty(kSlotDirectory);
    bm_.MarkDirty(kSlotHeap);
    return true;
}

StringHeap::Shape StringHeap::Coalesce(uint8_t* buffer, uint32_t used)
{
    Shape shape{kPageHeader, 0, 0};
    uint32_t hole = 0;  // offset of the hole being extended, or 0
    for (uint32_t at = kPageHeader; at + kRecordHeader <= used;) {
        uint32_t size = kRecordHeader + base::LoadU16(buffer + at + 6);
        if (at + size > used)
            break;  // a damaged tail ends the walk
        if (base::LoadU32(buffer + at) == kHoleKey) {
            if (hole) {
                uint32_t joined = at + size - hole;
                std::memset(buffer + at, 0, kRecordHeader);
                base::StoreU16(buffer + hole + 6, static_cast<uint16_t>(joined - kRecordHeader));
            } else {
                hole = at;
            }
        } else {
            if (hole) {
                uint32_t bytes = at - hole;
                shape.holeBytes += bytes;
                shape.largestHole = std::max(shape.largestHole, bytes);
            }
            hole = 0;
            shape.used = at + size;
        }
        at += size;
    }
    if (hole)
        std::memset(buffer + hole, 0, kRecordHeader);  // the page ends before it
    return shape;
}

uint32_t StringHeap::HoleFor(const uint8_t* buffer, uint32_t used, uint32_t n) const
{
    for (uint32_t at = kPageHeader; at + kRecordHeader <= used;) {
        uint32_t size = kRecordHeader + base::LoadU16(buffer + at + 6);
        if (at + size > used)
            break;
        if (base::LoadU32(buffer + at) == kHoleKey && (size == n || size >= n + kRecordHeader))
            return at;
        at += size;
    }
    return 0;
}

void StringHeap::SetHoles(uint32_t page, uint32_t bytes, uint32_t largest)
{
    if (page >= holes_.size()) {
        holes_.resize(page + 1, 0);
        largestHole_.resize(page + 1, 0);
    }
    holes_[page] = static_cast<uint16_t>(bytes);
    largestHole_[page] = static_cast<uint16_t>(largest);
}

std::vector<std::pair<uint32_t, uint32_t>> StringHeap::Compact()
{
    std::vector<std::pair<uint32_t, uint32_t>> moves;
    for (uint32_t page = 0; page < holes_.size() && page < pageCount_; ++page) {
        if (!holes_[page])
            continue;
        uint8_t* entry = DirEntry(page);
        uint32_t used = Used(entry);
        uint8_t* buffer = LoadIfInFile(page, kSlotHeap, entry);
        if (!buffer)
            continue;
        uint32_t to = kPageHeader;
        for (uint32_t at = kPageHeader; at + kRecordHeader <= used;) {
            uint32_t size = kRecordHeader + base::LoadU16(buffer + at + 6);
            if (at + size > used)
                break;
            uint32_t key = base::LoadU32(buffer + at);
            if (key != kHoleKey) {
                if (to != at) {
                    std::memmove(buffer + to, buffer + at, size);
                    moves.emplace_back(key, Handle(page, to));
                }
                to += size;
            }
            at += size;
        }
        std::memset(buffer + to, 0, used - to);
        bm_.MarkDirty(kSlotHeap);
        entry = DirEntry(page);
        base::StoreU16(entry, static_cast<uint16_t>(to));
        entry[2] |= kChanged;
        bm_.MarkDirty(kSlotDirectory);
        NoteUsed(page, to);
        holes_[page] = largestHole_[page] = 0;
    }
    bm_.Release(kSlotHeap);
    // In key order, so that the symbol table takes its leaves one after another.
    std::sort(moves.begin(), moves.end());
    return moves;
}

bool StringHeap::CopyPage(uint32_t page, uint8_t* out)
{
    if (page >= pageCount_)
        return false;
    const uint8_t* entry = DirEntry(page);
    uint32_t used = Used(entry);
    if (used < kPageHeader || used > kPageSize)
        return false;
    if (entry[2] & kInFile)
        return in_ && in_->ReadAt(inBase_ + page * kPageSize, out, kPageSize);
    std::memcpy(out, bm_.Pin(kSlotHeap, BlockKey(heapId_, static_cast<uint16_t>(page))), kPageSize);
    bm_.Release(kSlotHeap);
    return true;
}

void StringHeap::ReplacePage(uint32_t page, const uint8_t* bytes, uint32_t used)
{
    uint32_t key = BlockKey(heapId_, static_cast<uint16_t>(page));
    // A page only in the file is not read first: all of it is written.
    uint8_t* buffer = bm_.Pin(kSlotHeap, key);
    if (DirEntry(page)[2] & kInFile)
        TakenFromFile(page);
    std::memcpy(buffer, bytes, kPageSize);
    bm_.MarkDirty(kSlotHeap);
    bm_.Release(kSlotHeap);
    if (peeked_ == page)
        peeked_ = kNoPage;
    if (page >= runFirst_ && page - runFirst_ < runCount_)
        runCount_ = 0;
    uint8_t* entry = DirEntry(page);
    base::StoreU16(entry, static_cast<uint16_t>(used));
    entry[2] |= kChanged;
    bm_.MarkDirty(kSlotDirectory);
    SetHoles(page, 0, 0);
    NoteUsed(page, used);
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
            uint32_t length = base::LoadU16(buffer + at + 6);
            if (at + kRecordHeader + length > used)
                break;
            if (base::LoadU32(buffer + at) != kHoleKey)
                records.emplace_back(base::LoadU32(buffer + at), Handle(page, at));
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
    pageCount = base::LoadU16(header + kMagicSize);
    return true;
}

bool StringHeap::WriteHeader(uint32_t pageCount)
{
    uint8_t header[kMagicSize + 2];
    std::memcpy(header, kDictionaryMagic, kMagicSize);
    header[kFormatCharOffset] = '2';
    base::StoreU16(header + kMagicSize, static_cast<uint16_t>(pageCount));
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
