// A symbol table as the dictionary file holds it: a sorted stream of 16-byte
// entries, 255 to a 4096-byte page, searched where it lies. A lookup reads only
// the pages it passes through; they stay in the buffer pool as clean copies of
// the file, dropped instead of swapped when room is needed and read again when
// next wanted, except pages read once on a pass through the stream, which go
// through a run of pages of the table's own. The file is untrusted: a page whose keys are out of order holds
// nothing for a reader, so a damaged stream answers "absent", never reads
// outside itself and never hands out a key twice.
#pragma once

#include "buffer_manager.h"
#include "page_file.h"

#include <base/bytes.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::recstore {

using STvalue = std::array<uint8_t, 12>;

class StoredTable {
public:
    static constexpr uint32_t kEntriesPerPage = 255;
    static constexpr uint32_t kEntrySize = 16;
    static constexpr uint32_t kPageHeader = 16;
    // What every entry read from the file goes through (the sentinel aside).
    using Adjust = void (*)(uint8_t* entry);

    // The count entries whose pages start at base in the file.
    StoredTable(BufferManager& bm, File* in, uint32_t base, uint32_t count, Adjust adjust);
    ~StoredTable();
    StoredTable(const StoredTable&) = delete;
    StoredTable& operator=(const StoredTable&) = delete;

    // The first and the last page can be read and are in order, the sentinel
    // ending the last: what opening checks before it trusts the count.
    bool Check();
    bool Find(uint32_t key, STvalue& value);
    // The keys of an ascending list that are present: found (index in keys,
    // the 12-byte value as the file holds it, not adjusted) for each, in one
    // pass forward through the pages.
    template <class Found>
    void FindSorted(const std::vector<uint32_t>& keys, Found&& found)
    {
        // Keys no more than a few pages apart on average: every page between
        // the first key's and the last's is read, one after another in runs,
        // instead of searching for each key's page.
        bool walk = false;
        uint32_t p = 0;
        if (keys.size() > 1) {
            p = Locate(keys.front());
            walk = Locate(keys.back()) - p < kWalkSpread * keys.size();
        }
        for (size_t k = 0; k < keys.size();) {
            if (walk)
                p = NextPageFor(p, keys[k]);
            else
                p = Locate(keys[k], true);
            const uint8_t* entries = Page(p, true);
            if (!entries) {
                ++k;
                continue;
            }
            uint32_t n = EntriesIn(p), last = last_[p];
            // The keys that fall in this page, found walking forward through it.
            uint32_t i = Search(entries, n, keys[k]);
            for (; k < keys.size() && keys[k] <= last; ++k) {
                while (i < n && base::LoadU32(entries + i * kEntrySize) < keys[k])
                    ++i;
                if (i < n && base::LoadU32(entries + i * kEntrySize) == keys[k])
                    found(k, entries + i * kEntrySize + 4);
            }
        }
    }
    // The entries from the first key at or above key onwards, as far as the page
    // holding it goes and at most most of them (the sentinel included). Gives the
    // largest key the answer is complete up to.
    uint32_t EntriesFrom(uint32_t key, size_t most, std::vector<std::pair<uint32_t, STvalue>>& entries);
    // Every entry in order, the sentinel last, for reading through once.
    class Cursor {
    public:
        explicit Cursor(StoredTable& table) : table_(table) {}
        // The entry at the cursor (a copy of 16 bytes, adjusted, valid until
        // the next call), or null at the end.
        const uint8_t* Entry();
        void Next()
        {
            ++index_;
            ready_ = false;
        }

    private:
        StoredTable& table_;
        uint32_t page_ = 0, index_ = 0;
        uint32_t previous_ = 0;
        bool any_ = false, ready_ = false;
        uint8_t copy_[kEntrySize] = {};
    };

    // Where the pages are read from; null when the file is gone (a page then
    // needed takes the error exit).
    void Rebind(File* in) { in_ = in; }
    File* In() const { return in_; }
    uint32_t Count() const { return count_; }
    // The owner callback: a page's copy was dropped from the pool.
    void Dropped(uint16_t page);

private:
    enum State : uint8_t { kKnown = 1, kDamaged = 2, kResident = 4 };
    bool ReadPage(uint32_t p, uint8_t* buffer);
    // Page p's entries (pinned in the stream slot), or null when it is damaged.
    // A page wanted once on the way through the stream (passing) is not kept
    // in the pool: it is read with those behind it into a run of the table's own.
    const uint8_t* Page(uint32_t p, bool passing = false);
    // Reads page p into buffer and checks it: its fences, and whether it is sound.
    void Accept(uint32_t p, uint8_t* buffer);
    void Check(uint32_t p, const uint8_t* buffer);
    // An entry as the table hands it out: a copy, adjusted. Pages keep the
    // file's bytes, so that only the entries read are adjusted.
    void Adjusted(const uint8_t* entry, uint8_t* out) const;
    // The first page whose last key is at or above key; forward when the
    // lookups go through the stream in key order.
    uint32_t Locate(uint32_t key, bool forward = false);
    uint32_t EntriesIn(uint32_t p) const { return p + 1 < pages_ ? kEntriesPerPage : count_ - kEntriesPerPage * p; }
    bool Known(uint32_t p) const { return state_[p] & kKnown; }
    // The first page from p on whose last key is at or above key, reading the
    // pages passed on the way.
    uint32_t NextPageFor(uint32_t p, uint32_t key)
    {
        for (;; ++p) {
            if (!Known(p))
                Page(p, true);
            if (last_[p] >= key || p + 1 == pages_)
                return p;
        }
    }
    static constexpr size_t kWalkSpread = 8;
    // The place of the first key at or above key in a page of n entries.
    static uint32_t Search(const uint8_t* entries, uint32_t n, uint32_t key);

    BufferManager& bm_;
    File* in_;
    uint32_t base_, count_, pages_;
    Adjust adjust_;
    uint16_t id_;
    // By page, once read: its first and last keys and whether it was sound.
    std::vector<uint32_t> first_, last_;
    std::vector<uint8_t> state_;
    uint32_t finger_ = 0;  // the page last located
    // The pages read passing through: runFirst_ on, runCount_ of them; a run
    // that follows the one before is twice as long, up to kRunPages.
    static constexpr uint32_t kRunPages = 16;
    std::vector<uint8_t> run_;
    uint32_t runFirst_ = 0, runCount_ = 0;
};

}  // namespace platform::recstore
