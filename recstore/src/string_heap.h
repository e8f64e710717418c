// The string heap: records packed into 4096-byte heap pages (blocks of one id)
// with a page directory (blocks of a second id) that keeps each page's used
// size and whether its contents are only in the bound file or have changes not
// in it. Pages of a loaded dictionary stay in the file until first touched.
#pragma once

#include "buffer_manager.h"
#include "record_state.h"
#include "free_space_index.h"
#include "page_file.h"

#include <recstore.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::recstore {

constexpr uint32_t kNoHandle = 0xFFFFFFFF;
// The key of a hole's header: the symbol table's sentinel, never a token.
constexpr uint32_t kHoleKey = 0xFFFFFFFF;
constexpr uint32_t kPageHeader = 16;
constexpr uint32_t kRecordHeader = 8;
constexpr uint32_t kMaxRecordText = kPageSize - kPageHeader - kRecordHeader;  // 4072
constexpr uint32_t kDirEntriesPerPage = 1360;
constexpr uint32_t kMaxHeapPages = 0xFFFF;
constexpr char kDictionaryMagic[] = "Quillon.2.001.00                ";
constexpr uint32_t kMagicSize = 32;
constexpr uint32_t kFormatCharOffset = 8;

inline uint32_t Handle(uint32_t page, uint32_t offset) { return page << 16 | offset; }

class StringHeap {
public:
    enum DirFlag : uint8_t { kInFile = 1, kTaken = 2, kChanged = 4 };

    struct Space {
        uint32_t handle;
        uint8_t* address;
        uint32_t size;
    };

    static StringHeap* Of(const void* record);
    // Attaches a new heap to the record (two new ids, the owner callback).
    static StringHeap* AttachRecord(void* record, BufferManager& bm, void* ctx);
    static void DetachRecord(void* record);

    StringHeap(void* record, BufferManager& bm, void* ctx);
    ~StringHeap();
    StringHeap(const StringHeap&) = delete;
    StringHeap& operator=(const StringHeap&) = delete;

    // Fresh ids and no pages: what a load starts from.
    void Reattach();

    // Records are kept apart by what reads them: a query walks the index
    // lists, then reads one text list per hit, and strings and words are read
    // one at a time, so that each class packs into pages of its own and a
    // query reads the fewest pages. A class takes new pages in growing runs
    // (up to 16, the empty ones stored as empty pages), so that its pages lie
    // together in the file. Pages of a loaded file hold strings.
    enum RecordClass : uint8_t { kStrings, kWords, kIndexLists, kTextLists, kClasses };

    // Room for n bytes (at most 4080) in the first page of the class with that
    // much free; with restOfPage, all of a page with at least n free. The page
    // stays pinned in slot 5.
    Space Allocate(uint32_t n, RecordClass cls, bool restOfPage = false);
    // The record at handle through slot, or null when the handle does not name a
    // whole record of this heap (or, with a key, one under another key).
    uint8_t* Address(uint32_t handle, uint16_t slot, uint32_t expectedKey = kNoHandle, bool forWrite = false);
    // The same for reading only, until the next call into the heap: a page
    // that is only in the file is read into one buffer kept for such reads
    // and stays "only in the file", so that reading many scattered records
    // once neither fills the pool nor changes the directory.
    const uint8_t* Peek(uint32_t handle, uint16_t slot, uint32_t expectedKey);
    // The pages a batch of peeks will read, ascending: those only in the file
    // and close together are then read several in one transfer, into a buffer
    // of the heap's own that EndPeeks lets go.
    void PlanPeeks(std::vector<uint32_t> pages);
    void EndPeeks();
    // Removes the record. No other record moves: its bytes become a hole that
    // later allocations may fill, until Compact closes the page's holes.
    bool Delete(uint32_t handle, uint32_t key);
    // Packs every page that has holes, as the file wants its pages; gives the
    // records that moved as (key, new handle), in key order.
    std::vector<std::pair<uint32_t, uint32_t>> Compact();
    // A copy of the page as it stands (in the pool, the swap or the file),
    // read without loading it, changing its marks or moving the file; false
    // when the page is not a sound one or cannot be read.
    bool CopyPage(uint32_t page, uint8_t* out);
    // New contents for the whole page, records packed from the header up to
    // used and no holes: the page is changed and no longer what the file has.
    void ReplacePage(uint32_t page, const uint8_t* bytes, uint32_t used);
    // Marks the page of a record written through Address as changed.
    void Touched(uint32_t handle, uint16_t slot);
    // Every record of every page, for validation: visit(key, handle).
    void ForEachRecord(const std::function<void(uint32_t key, uint32_t handle)>& visit);

    // The owner callback: a dropped page is in the file again.
    void PageDropped(uint16_t page);

    uint32_t PageCount() const { return pageCount_; }
    // The pages a class has taken, the empty ones of its runs included.
    uint32_t ClassPages(RecordClass cls) const { return classPages_[cls]; }
    void SetPageCount(uint32_t n) { pageCount_ = n; }
    // Records a page's used size for allocation (the directory keeps it too),
    // and the largest hole below it.
    void NoteUsed(uint32_t page, uint32_t used, uint32_t largestHole = 0);
    // The same for a page of a file being loaded: what allocation needs is
    // worked out once it first allocates, so that opening a file to read it
    // costs nothing for it.
    void NoteLoaded(uint32_t page, uint32_t used);
    uint16_t HeapId() const { return heapId_; }
    uint16_t DirId() const { return dirId_; }
    BufferManager& Manager() { return bm_; }

    // Directory entry of a heap page (pinned into the directory slot).
    uint8_t* DirEntry(uint32_t page, uint16_t slot = kSlotDirectory);
    uint32_t DirPageCount() const { return (pageCount_ + kDirEntriesPerPage - 1) / kDirEntriesPerPage; }

    // The page I/O of the bound files.
    void Bind(File* in, File* out)
    {
        if (in != in_)
            peeked_ = kNoPage, runCount_ = 0;
        in_ = in;
        out_ = out;
    }
    void BindOut(File* out) { out_ = out; }
    File* In() const { return in_; }
    File* Out() const { return out_; }
    bool ReadPageAt(uint8_t* buffer, uint32_t page);
    bool WritePageAt(const uint8_t* buffer, uint32_t page);
    bool ReadNextPage(uint8_t* buffer);
    bool WriteNextPage(const uint8_t* buffer);
    bool ReadHeader(uint32_t& pageCount);
    bool WriteHeader(uint32_t pageCount);
    bool SkipPages(uint32_t pageCount);
    uint32_t OutBase() const { return outBase_; }
    void Unbind() { in_ = nullptr; }

    // Files owned by the binding (the caller's handles wrapped).
    std::unique_ptr<File> ownedIn, ownedOut;

private:
    struct Shape {
        uint32_t used;         // the page's end, behind its last record
        uint32_t holeBytes;
        uint32_t largestHole;
    };
    uint8_t* LoadIfInFile(uint32_t page, uint16_t slot, uint8_t* entry);
    // The page's buffer holds what the file has: its mark goes, and the buffer
    // may be dropped until it is written to.
    void TakenFromFile(uint32_t page);
    // Joins neighbouring holes and gives up those at the page's end.
    Shape Coalesce(uint8_t* buffer, uint32_t used);
    // The offset of a hole that takes n bytes exactly or with room for a hole
    // behind, or 0.
    uint32_t HoleFor(const uint8_t* buffer, uint32_t used, uint32_t n) const;
    void SetHoles(uint32_t page, uint32_t bytes, uint32_t largest);
    void IndexLoaded();
    void Attach();
    void Detach();

    BufferManager& bm_;
    uint32_t pageCount_ = 0;
    uint16_t heapId_ = 0, dirId_ = 0;
    File* in_ = nullptr;
    File* out_ = nullptr;
    uint32_t inBase_ = 0, outBase_ = 0;
    FreeSpaceIndex freeSpace_[kClasses];
    std::vector<uint8_t> classOf_;
    uint32_t classPages_[kClasses] = {};
    std::vector<uint16_t> loadedUsed_;
    // Bytes of holes in each page (none in a page as it is in the file).
    std::vector<uint16_t> holes_;
    std::vector<uint16_t> largestHole_;  // and the largest of them
    // A block of the directory's id that is never a directory page (there are
    // at most 49) holds the page read by Peek last.
    static constexpr uint16_t kPeekPage = 64;
    static constexpr uint32_t kNoPage = 0xFFFFFFFF;
    uint32_t peeked_ = kNoPage;
    // The planned pages and the run of them read last: pages runFirst_ on,
    // runCount_ of them, at most kRunPages, with at most kRunGap pages not
    // planned between two that are.
    const uint8_t* InRun(uint32_t page);
    static constexpr uint32_t kRunPages = 16, kRunGap = 1;
    std::vector<uint32_t> plan_;
    size_t planAt_ = 0;
    std::vector<uint8_t> run_;
    uint32_t runFirst_ = 0, runCount_ = 0;
    uint16_t runUsed_[kRunPages] = {};  // the run's pages' used sizes
};

}  // namespace platform::recstore
