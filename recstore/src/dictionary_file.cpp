// Loading and storing the dictionary file: the header, the heap pages, the page
// directory and the token table. A file is untrusted input: everything read is
// checked before it is used, and a bad file loads as a failure that leaves a
// defined empty dictionary.
#include "dictionary.h"
#include "word_keys.h"

#include "record_state.h"
#include "error_exit.h"

#include <cstring>

namespace platform::recstore {

void Dictionary::BindFiles(File* in, File* out)
{
    SettleWhileBound();
    // A table still read in the old file is read from it while it is there.
    in_ = in;
    out_ = out;
    heap_->Bind(in, out);
    tokens_->Bind(in, out);
}

void Dictionary::BindOut(File* out)
{
    out_ = out;
    heap_->BindOut(out);
    tokens_->FileBinding().out = out;
}

// Without a file nothing more is read from it: a page of the table not read
// since the load cannot come, which the table reports as the error exit.
// Appends still waiting go in once a file is bound again, which is taken to
// be the same file, as for the heap's pages.
void Dictionary::Unbind()
{
    in_ = out_ = nullptr;
    heap_->Bind(nullptr, nullptr);
    tokens_->Bind(nullptr, nullptr);
}

bool Dictionary::ReadDirectory(uint32_t pageCount)
{
    uint32_t dirPages = heap_->DirPageCount();
    for (uint32_t d = 0; d < dirPages; ++d) {
        uint8_t* dir = bm_.Pin(kSlotDirectory, BlockKey(heap_->DirId(), static_cast<uint16_t>(d)));
        bm_.MarkDirty(kSlotDirectory);
        if (!heap_->ReadNextPage(dir))
            return false;
        std::memset(dir, 0, kPageHeader);
        for (uint32_t i = 0; i < kDirEntriesPerPage; ++i) {
            uint8_t* entry = dir + kPageHeader + 3 * i;
            uint32_t page = d * kDirEntriesPerPage + i;
            uint32_t used = base::LoadU16(entry);
            if (page < pageCount) {
                if (used < kPageHeader || used > kPageSize)
                    return false;
                entry[2] = StringHeap::kInFile;
                heap_->NoteLoaded(page, used);
            } else {
                if (used != 0)
                    return false;
                entry[2] = 0;
            }
        }
    }
    return true;
}

// A directory page as the file holds it: the flag bytes mean nothing to a
// reader, so they are written as zero and equal dictionaries store alike.
bool Dictionary::WriteDirectoryPage(uint32_t d)
{
    uint8_t page[kPageSize];
    std::memcpy(page, bm_.Pin(kSlotDirectory, BlockKey(heap_->DirId(), static_cast<uint16_t>(d))), kPageSize);
    for (uint32_t i = 0; i < kDirEntriesPerPage; ++i)
        page[kPageHeader + 3 * i + 2] = 0;
    return heap_->WriteNextPage(page);
}

// Use counts as loading repairs them: no record, no use and no length; a
// record nobody counted, the most a count of a loaded file says.
void Dictionary::RepairUseCount(uint8_t* raw)
{
    // The entry: key, then hCache (4 bytes), use count (2), reserved (2), length (2), user (2).
    if (base::LoadU32(raw + 4) == kNoHandle) {
        base::StoreU16(raw + 8, 0);
        base::StoreU16(raw + 12, 0);
    } else if (base::LoadU16(raw + 8) == 0) {
        base::StoreU16(raw + 8, 15);
    }
}

bool Dictionary::Load()
{
    Settle();
    uint32_t pageCount;
    // The header is checked before anything of the present dictionary goes.
    if (!heap_->ReadHeader(pageCount))
        return false;
    heap_->Reattach();
    heap_->SetPageCount(pageCount);
    queryCounter_ = 0;
    lists_.Clear();
    words_->Clear();
    bool ok = heap_->SkipPages(pageCount) && ReadDirectory(pageCount);
    bm_.Release(kSlotHeap);
    bm_.Release(kSlotDirectory);
    ok = ok && tokens_->Open(RepairUseCount);
    if (!ok) {
        heap_->Reattach();
        tokens_->Reset();
        Fresh();
        return false;
    }
    return true;
}

// The file holds pages packed without holes: the records behind a hole move
// down and their entries follow, before the symbol table is written.
void Dictionary::PackPages()
{
    OrderTextLists();
    for (auto [key, handle] : heap_->Compact())
        UpdateHandle(key, handle);
}

bool Dictionary::StoreInPlace()
{
    Settle();
    // Storing in place is only meaningful into the file the pages came from.
    if (!in_ || out_ != in_)
        return false;
    // The heap's pages and the directory may grow over where the table's stream was.
    tokens_->Materialize();
    PackPages();
    uint32_t pageCount = heap_->PageCount();
    if (!heap_->WriteHeader(pageCount))
        return false;
    bool ok = true;
    for (uint32_t page = 0; ok && page < pageCount; ++page) {
        uint8_t* entry = heap_->DirEntry(page);
        if (!(entry[2] & StringHeap::kChanged) || (entry[2] & StringHeap::kInFile))
            continue;
        uint32_t key = BlockKey(heap_->HeapId(), static_cast<uint16_t>(page));
        uint8_t* buffer = bm_.Pin(kSlotHeap, key);
        ok = heap_->WritePageAt(buffer, page);
        bm_.Release(kSlotHeap);
        if (!ok)
            break;
        entry = heap_->DirEntry(page);
        entry[2] = static_cast<uint8_t>((entry[2] | StringHeap::kInFile) & ~StringHeap::kChanged);
        bm_.MarkDirty(kSlotDirectory);
        bm_.MarkAbandonable(key);
    }
    ok = ok && out_->Seek(heap_->OutBase() + pageCount * kPageSize);
    for (uint32_t d = 0; ok && d < heap_->DirPageCount(); ++d)
        ok = WriteDirectoryPage(d);
    bm_.Release(kSlotHeap);
    bm_.Release(kSlotDirectory);
    return ok && tokens_->Store();
}

bool Dictionary::StoreAs()
{
    Settle();
    if (!out_)
        return false;
    tokens_->Materialize();
    PackPages();
    uint32_t pageCount = heap_->PageCount();
    if (!heap_->WriteHeader(pageCount))
        return false;
    bool ok = true;
    for (uint32_t page = 0; ok && page < pageCount; ++page) {
        uint8_t* entry = heap_->DirEntry(page);
        uint32_t key = BlockKey(heap_->HeapId(), static_cast<uint16_t>(page));
        uint8_t* buffer = bm_.Pin(kSlotHeap, key);
        if (entry[2] & StringHeap::kInFile) {
            if (!heap_->ReadPageAt(buffer, page)) {
                bm_.Abandon(key);  // the page stays in the input file as it was
                ok = false;
                break;
            }
            entry = heap_->DirEntry(page);
            entry[2] &= static_cast<uint8_t>(~StringHeap::kInFile);
            bm_.MarkDirty(kSlotDirectory);
            bm_.MarkDirty(kSlotHeap);
        }
        ok = heap_->WriteNextPage(buffer);
    }
    for (uint32_t d = 0; ok && d < heap_->DirPageCount(); ++d)
        ok = WriteDirectoryPage(d);
    bm_.Release(kSlotHeap);
    bm_.Release(kSlotDirectory);
    return ok && tokens_->Store();
}

void Dictionary::Validate()
{
    Settle();
    base::StoreU16(sd_->bytes + SD_INVALID_OFFSET, 0);
    tokens_->ForEach([](uint8_t* raw) {
        base::StoreU16(raw + 4 + 10, 0);
        return true;
    });
    std::vector<uint32_t> keys;
    heap_->ForEachRecord([&](uint32_t key, uint32_t) { keys.push_back(key); });
    for (uint32_t key : keys) {
        SDentry e;
        if (Entry(key, e)) {
            e.user = 1;
            SetEntry(key, e);
        }
    }
    bool invalid = false;
    tokens_->ForEach([&](uint8_t* raw) {
        uint32_t key = base::LoadU32(raw);
        STvalue v;
        std::memcpy(v.data(), raw + 4, 12);
        SDentry e = SDentry::From(v);
        if (e.HasRecord() && key != kSerialCounterKey && e.user == 0)
            invalid = true;
        return false;
    });
    if (invalid)
        base::StoreU16(sd_->bytes + SD_INVALID_OFFSET, 1);
}

}  // namespace platform::recstore
