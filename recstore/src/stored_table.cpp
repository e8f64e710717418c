#include "stored_table.h"

#include "record_state.h"
#include "error_exit.h"

#include <algorithm>
#include <cstring>

namespace platform::recstore {

namespace {

constexpr uint32_t kSentinel = 0xFFFFFFFF;

void WINAPI StreamPageDropped(void* table, WORD page) { static_cast<StoredTable*>(table)->Dropped(page); }

}  // namespace

StoredTable::StoredTable(BufferManager& bm, File* in, uint32_t base, uint32_t count, Adjust adjust)
    : bm_(bm), in_(in), base_(base), count_(count), pages_((count + kEntriesPerPage - 1) / kEntriesPerPage),
      adjust_(adjust), id_(bm.GetId()), first_(pages_, 0), last_(pages_, 0), state_(pages_, 0)
{
    bm_.RegisterOwner(id_, this, StreamPageDropped);
}

StoredTable::~StoredTable()
{
    bm_.Release(kSlotTableStream);
    bm_.ReleaseId(id_);
}

void StoredTable::Dropped(uint16_t page)
{
    if (page < pages_)
        state_[page] &= static_cast<uint8_t>(~kResident);
}

bool StoredTable::Check()
{
    if (pages_ == 0 || !in_)
        return false;
    // Their fences are known from now on: every search starts between them.
    uint8_t page[kPageSize];
    for (uint32_t p : {0u, pages_ - 1}) {
        if (!ReadPage(p, page))
            return false;
        Check(p, page);
        if (state_[p] & kDamaged)
            return false;
    }
    return true;
}

bool StoredTable::ReadPage(uint32_t p, uint8_t* buffer)
{
    return in_ && in_->ReadAt(base_ + p * kPageSize, buffer, kPageSize);
}

const uint8_t* StoredTable::Page(uint32_t p, bool passing)
{
    if (state_[p] & kResident || !passing) {
        uint32_t key = BlockKey(id_, static_cast<uint16_t>(p));
        uint8_t* buffer = bm_.Pin(kSlotTableStream, key);
        if (!(state_[p] & kResident)) {
            Accept(p, buffer);
            state_[p] |= kResident;
            bm_.MarkAbandonable(key);
        }
        return state_[p] & kDamaged ? nullptr : buffer + kPageHeader;
    }
    // Passing through: the page is read into the table's own run of pages,
    // with the pages behind it when the pass goes on from the run before.
    if (p < runFirst_ || p - runFirst_ >= runCount_) {
        uint32_t length = p == runFirst_ + runCount_ && runCount_ > 0 ? std::min(2 * runCount_, kRunPages) : 1;
        length = std::min(length, pages_ - p);
        run_.resize(static_cast<size_t>(kRunPages) * kPageSize);
        runCount_ = 0;
        if (!in_ || !in_->ReadAt(base_ + p * kPageSize, run_.data(), length * kPageSize))
            Exhausted("a page of the symbol table could not be read from the file");
        for (uint32_t q = 0; q < length; ++q)
            Check(p + q, run_.data() + q * kPageSize);
        runFirst_ = p;
        runCount_ = length;
    }
    return state_[p] & kDamaged ? nullptr : run_.data() + (p - runFirst_) * kPageSize + kPageHeader;
}

void StoredTable::Accept(uint32_t p, uint8_t* buffer)
{
    if (!ReadPage(p, buffer))
        Exhausted("a page of the symbol table could not be read from the file");
    Check(p, buffer);
}

void StoredTable::Check(uint32_t p, const uint8_t* buffer)
{
    const uint8_t* entries = buffer + kPageHeader;
    uint32_t n = EntriesIn(p);
    // Keys rise strictly, so that only the last can be the sentinel, which
    // ends the last page and no other.
    uint32_t first = base::LoadU32(entries), last = first;
    bool rising = true;
    for (uint32_t i = 1; i < n; ++i) {
        uint32_t key = base::LoadU32(entries + i * kEntrySize);
        rising &= key > last;
        last = key;
    }
    bool sound = rising && (last == kSentinel) == (p == pages_ - 1);
    // Against the pages around it, as far as they are known.
    if (p > 0 && Known(p - 1) && !(state_[p - 1] & kDamaged) && last_[p - 1] >= first)
        sound = false;
    if (p + 1 < pages_ && Known(p + 1) && !(state_[p + 1] & kDamaged) && first_[p + 1] <= last)
        sound = false;
    if (!sound || state_[p] & kDamaged) {
        // Nothing of it is read; for locating keys it stands where the page before it ends.
        first = last = p > 0 && Known(p - 1) ? last_[p - 1] : 0;
        state_[p] |= kDamaged;
    }
    first_[p] = first;
    last_[p] = last;
    state_[p] |= kKnown;
}

uint32_t StoredTable::Locate(uint32_t key, bool forward)
{
    // Going forward through the stream, the next page is the likely one.
    if (forward && Known(finger_) && key > last_[finger_] && finger_ + 1 < pages_ && !Known(finger_ + 1)) {
        Page(finger_ + 1, true);
        if (key <= last_[finger_ + 1])
            return ++finger_;
    }
    // Lookups often come in key order: the page last located, or the next one.
    if (Known(finger_) && key <= last_[finger_] &&
        (key >= first_[finger_] || finger_ == 0 || (Known(finger_ - 1) && key > last_[finger_ - 1])))
        return finger_;
    if (finger_ + 1 < pages_ && Known(finger_) && key > last_[finger_] && Known(finger_ + 1) &&
        key <= last_[finger_ + 1])
        return ++finger_;
    uint32_t lo = 0, hi = pages_ - 1;
    while (lo < hi) {
        uint32_t mid = lo + (hi - lo) / 2;
        if (!Known(mid))
            Page(mid);
        if (last_[mid] < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return finger_ = lo;
}

uint32_t StoredTable::Search(const uint8_t* entries, uint32_t n, uint32_t key)
{
    uint32_t lo = 0, hi = n;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        if (base::LoadU32(entries + mid * kEntrySize) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool StoredTable::Find(uint32_t key, STvalue& value)
{
    uint32_t p = Locate(key);
    const uint8_t* entries = Page(p);
    if (!entries)
        return false;
    uint32_t n = EntriesIn(p);
    uint32_t i = Search(entries, n, key);
    if (i >= n || base::LoadU32(entries + i * kEntrySize) != key)
        return false;
    uint8_t entry[kEntrySize];
    Adjusted(entries + i * kEntrySize, entry);
    std::memcpy(value.data(), entry + 4, 12);
    return true;
}

void StoredTable::Adjusted(const uint8_t* entry, uint8_t* out) const
{
    std::memcpy(out, entry, kEntrySize);
    if (adjust_ && base::LoadU32(out) != kSentinel)
        adjust_(out);
}

uint32_t StoredTable::EntriesFrom(uint32_t key, size_t most, std::vector<std::pair<uint32_t, STvalue>>& entries)
{
    entries.clear();
    uint32_t p = Locate(key);
    const uint8_t* page = Page(p);
    if (!page)
        return key;
    uint32_t n = EntriesIn(p);
    for (uint32_t i = Search(page, n, key); i < n && entries.size() < most; ++i) {
        uint8_t entry[kEntrySize];
        Adjusted(page + i * kEntrySize, entry);
        STvalue value;
        std::memcpy(value.data(), entry + 4, 12);
        entries.emplace_back(base::LoadU32(entry), value);
    }
    if (entries.empty())
        return key;
    return entries.size() == most || p + 1 < pages_ ? entries.back().first : kSentinel;
}

const uint8_t* StoredTable::Cursor::Entry()
{
    while (page_ < table_.pages_) {
        uint32_t n = table_.EntriesIn(page_);
        const uint8_t* entries = index_ < n ? table_.Page(page_, true) : nullptr;
        if (!entries) {
            ++page_;
            index_ = 0;
            continue;
        }
        const uint8_t* entry = entries + index_ * kEntrySize;
        if (ready_)
            return copy_;
        uint32_t key = base::LoadU32(entry);
        // Whatever a damaged neighbour let through, keys only ever go up.
        if (any_ && key <= previous_) {
            ++index_;
            continue;
        }
        any_ = ready_ = true;
        previous_ = key;
        table_.Adjusted(entry, copy_);
        return copy_;
    }
    return nullptr;
}

}  // namespace platform::recstore
