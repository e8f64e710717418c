// Laying out the text lists in the order of their keys before a store. A query
// reads one text list per hit, and the symbol table hands their places out in
// key order: when the records lie in that order too, a query with many hits
// walks the table and the records forward together, reading each page once,
// and its result comes out sorted. Registration makes text lists in the order
// the texts come, which is not the order of their keys, so the store lays
// them out again.
#include "dictionary.h"

#include "record_state.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::recstore {

namespace {

// Below this many text lists the order saves a query next to nothing.
constexpr size_t kFewestToOrder = 256;
// Pages built at a time in memory beside the pool: each window reads every
// page the text lists are on once more.
constexpr uint32_t kWindowPages = 256;

// New pages taken may come with a run of empty ones behind them.
constexpr uint32_t kRoomBehind = 16;
constexpr uint32_t kNone = 0xFFFFFFFF;

struct OwnPage {
    uint32_t page;
    std::array<uint8_t, kPageHeader> header;  // kept as it was
};

struct Placed {
    uint32_t key;
    uint32_t handle;  // where the record is now
    uint32_t to;      // where it goes
};

}  // namespace

void Dictionary::OrderTextLists()
{
    // What is kept for each text list is counted first: there may be very many.
    auto isTextList = [](const uint8_t* entry) {
        return KindOf(base::LoadU32(entry)) == SDKIND_TEXTLIST && base::LoadU32(entry + 4) != kNoHandle;
    };
    size_t count = 0;
    tokens_->Scan([&](const uint8_t* entry) { count += isTextList(entry); });
    if (count < kFewestToOrder)
        return;
    std::vector<Placed> lists;
    lists.reserve(count);
    tokens_->Scan([&](const uint8_t* entry) {
        if (isTextList(entry))
            lists.push_back({base::LoadU32(entry), base::LoadU32(entry + 4), kNoHandle});
    });
    // Mostly in order already (a store after a few more texts): left as it is,
    // rather than every page of text lists rewritten for a few.
    size_t breaks = 0;
    for (size_t i = 1; i < lists.size(); ++i)
        breaks += lists[i].handle < lists[i - 1].handle;
    if (breaks * 8 < lists.size())
        return;

    // The pages holding text lists, and of them those holding nothing else: a
    // page with any other record, or with a text list the table does not
    // place there, keeps its records where they are.
    std::vector<bool> holding(heap_->PageCount());
    for (const Placed& p : lists)
        if ((p.handle >> 16) < holding.size())
            holding[p.handle >> 16] = true;
    auto byKey = [&](uint32_t key) {
        auto at = std::lower_bound(lists.begin(), lists.end(), key,
                                   [](const Placed& p, uint32_t k) { return p.key < k; });
        return at != lists.end() && at->key == key ? static_cast<uint32_t>(at - lists.begin()) : kNone;
    };
    std::vector<uint16_t> sizes(lists.size(), 0);  // header and body; 0 for a list that stays
    std::vector<OwnPage> own;                      // the pages that are the text lists' alone
    std::vector<uint32_t> inPageOrder;             // the lists on them, as they lie
    uint8_t page[kPageSize];
    for (uint32_t p = 0; p < holding.size(); ++p) {
        if (!holding[p] || !heap_->CopyPage(p, page))
            continue;
        uint32_t used = base::LoadU16(heap_->DirEntry(p));
        size_t first = inPageOrder.size();
        bool alone = true;
        uint32_t at = kPageHeader;
        while (alone && at + kRecordHeader <= used) {
            uint32_t key = base::LoadU32(page + at), size = kRecordHeader + base::LoadU16(page + at + 6);
            if (at + size > used)
                alone = false;
            else if (key != kHoleKey) {
                uint32_t list = KindOf(key) == SDKIND_TEXTLIST ? byKey(key) : kNone;
                if (list == kNone || lists[list].handle != Handle(p, at))
                    alone = false;
                else {
                    sizes[list] = static_cast<uint16_t>(size);
                    inPageOrder.push_back(list);
                }
            }
            at += size;
        }
        if (!alone) {
            for (size_t i = first; i < inPageOrder.size(); ++i)
                sizes[inPageOrder[i]] = 0;
            inPageOrder.resize(first);
            continue;
        }
        own.push_back({p, {}});
        std::memcpy(own.back().header.data(), page, kPageHeader);
    }
    bm_.Release(kSlotDirectory);
    if (own.empty())
        return;

    // Their new places: packed in key order into those pages, lowest first.
    // Gives where each page ends.
    auto layOut = [&] {
        std::vector<uint32_t> ends;
        uint32_t end = kPageHeader;
        for (size_t i = 0; i < lists.size(); ++i) {
            if (sizes[i] == 0)
                continue;  // not on a page of their own: stays
            if (end + sizes[i] > kPageSize) {
                ends.push_back(end);
                end = kPageHeader;
            }
            lists[i].to = ends.size() < own.size() ? Handle(own[ends.size()].page, end) : kNoHandle;
            end += sizes[i];
        }
        ends.push_back(end);
        return ends;
    };
    std::vector<uint32_t> pageEnds = layOut();
    bool moves = false;
    for (size_t i = 0; i < lists.size() && !moves; ++i)
        moves = sizes[i] != 0 && lists[i].to != lists[i].handle;
    if (!moves)
        return;
    // Packed in this order they may need a few pages more than the holes they
    // filled before left. Every new page is made in a block of a scratch id
    // first, because the pages it takes records from are the ones written
    // over; the scratch and the rewritten pages may both go to the swap file.
    const uint32_t built = static_cast<uint32_t>(pageEnds.size());
    const uint32_t extra = built > own.size() ? built - static_cast<uint32_t>(own.size()) : 0;
    if (bm_.SwapPagesLeft() < 2 * built + bm_.AllocatedBuffers() ||
        heap_->PageCount() + extra + kRoomBehind >= kMaxHeapPages)
        return;
    std::vector<uint32_t> added;
    if (extra > 0) {
        for (uint32_t x = 0; x < extra; ++x) {
            added.push_back(heap_->Allocate(kPageSize - kPageHeader, StringHeap::kTextLists, true).handle >> 16);
            own.push_back({added.back(), {}});
        }
        bm_.Release(kSlotHeap);
        bm_.Release(kSlotDirectory);
        // An empty page the class kept may lie between the others.
        std::sort(own.begin(), own.end(), [](const OwnPage& a, const OwnPage& b) { return a.page < b.page; });
        pageEnds = layOut();
    }
    const uint16_t scratch = bm_.GetId();
    std::vector<uint8_t> window;
    bool read = true;
    for (uint32_t from = 0; read && from < built; from += kWindowPages) {
        uint32_t inWindow = std::min(kWindowPages, built - from);
        window.assign(static_cast<size_t>(inWindow) * kPageSize, 0);
        for (uint32_t w = 0; w < inWindow; ++w)
            std::memcpy(window.data() + w * kPageSize, own[from + w].header.data(), kPageHeader);
        uint32_t firstPage = own[from].page, lastPage = own[from + inWindow - 1].page;
        uint32_t loaded = kNoHandle;
        for (uint32_t i : inPageOrder) {
            const Placed* list = &lists[i];
            uint32_t to = list->to >> 16;
            if (to < firstPage || to > lastPage)
                continue;
            uint32_t source = list->handle >> 16;
            if (source != loaded) {
                // Read once before, the page may still fail now: then nothing is changed.
                if (!(read = heap_->CopyPage(source, page)))
                    break;
                loaded = source;
            }
            auto at = std::lower_bound(own.begin() + from, own.begin() + from + inWindow, to,
                                       [](const OwnPage& o, uint32_t p) { return o.page < p; });
            size_t w = static_cast<size_t>(at - own.begin()) - from;
            std::memcpy(window.data() + w * kPageSize + (list->to & 0xFFFF), page + (list->handle & 0xFFFF),
                        sizes[i]);
        }
        for (uint32_t w = 0; read && w < inWindow; ++w) {
            std::memcpy(bm_.Pin(kSlotStaging, BlockKey(scratch, static_cast<uint16_t>(from + w))),
                        window.data() + w * kPageSize, kPageSize);
            bm_.MarkDirty(kSlotStaging);
            bm_.Release(kSlotStaging);
        }
    }
    bm_.Release(kSlotDirectory);
    if (!read) {
        // The pages taken for the new order are empty pages again.
        std::memset(page, 0, kPageSize);
        for (uint32_t p : added)
            heap_->ReplacePage(p, page, kPageHeader);
        bm_.Release(kSlotDirectory);
        bm_.ReleaseId(scratch);
        return;
    }
    for (uint32_t b = 0; b < built; ++b) {
        std::memcpy(page, bm_.Pin(kSlotStaging, BlockKey(scratch, static_cast<uint16_t>(b))), kPageSize);
        bm_.Release(kSlotStaging);
        heap_->ReplacePage(own[b].page, page, pageEnds[b]);
    }
    // The pages the packing left over are empty from now on.
    std::memset(page, 0, kPageSize);
    for (size_t b = built; b < own.size(); ++b) {
        std::memcpy(page, own[b].header.data(), kPageHeader);
        heap_->ReplacePage(own[b].page, page, kPageHeader);
    }
    bm_.Release(kSlotDirectory);
    bm_.ReleaseId(scratch);
    for (size_t i = 0; i < lists.size(); ++i)
        if (sizes[i] != 0 && lists[i].to != lists[i].handle)
            UpdateHandle(lists[i].key, lists[i].to);
}

}  // namespace platform::recstore
