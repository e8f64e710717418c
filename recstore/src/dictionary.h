// The dictionary: strings turned into tokens and back with use counts, token
// lists in the string heap, and the dictionary file. Its tokens live in a
// symbol table inside the caller's StrDict; its records in the string heap at
// the record's start.
#pragma once

#include "list_cache.h"
#include "string_heap.h"
#include "symbol_table.h"

#include <recstore.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::recstore {

class WordKeys;

constexpr int kStrDictTableOffset = 114;
constexpr int kStrDictStateOffset = 268;
constexpr uint32_t kSerialCounterKey = SD_TOKEN(SDKIND_SERIAL, 0);
constexpr int kListHeader = 22;
constexpr int kListFirstSlots = 10;
constexpr int kListGrowBy = 5;
constexpr int kListMaxSlots = 1013;

inline uint32_t KindOf(uint32_t key) { return key >> 24; }
inline uint32_t WithKind(uint32_t key, uint32_t kind) { return kind << 24 | (key & 0xFFFFFF); }

// The 12-byte value of a token's symbol entry.
struct SDentry {
    int32_t hCache = -1;
    int16_t use = 0;
    int16_t reserved = 0;
    uint16_t length = 0;
    int16_t user = 0;

    static SDentry From(const STvalue& v);
    STvalue Bytes() const;
    bool HasRecord() const { return hCache != -1; }
};

// A string as the store compares and hashes it: attribute, then bytes.
struct Text {
    int16_t attribute = 0;
    std::vector<uint8_t> bytes;

    static Text Of(const rstring* r);
    static Text Of(int16_t attribute, const uint8_t* bytes, size_t length);
};

// The four content hashes of a string (attribute and length, then its bytes).
uint32_t ContentHash(const Text& text, int variant, uint32_t kind);
// -1, 0 or 1 by attribute (unsigned), then bytes (signed), then length.
int CompareTexts(const Text& a, const Text& b, bool* attributesDiffer = nullptr);

class Dictionary {
public:
    static Dictionary* Of(const StrDict* sd);
    static Dictionary* Init(StrDict* sd, BufferManager& bm, void* ctx);
    static void Uninit(StrDict* sd);
    ~Dictionary();

    StringHeap& Heap() { return *heap_; }
    SymbolTable& Tokens() { return *tokens_; }
    BufferManager& Manager() { return bm_; }
    BMcontext* Context() { return bm_.Context(); }

    // Entries (full keys).
    bool Entry(uint32_t key, SDentry& entry);
    bool SetEntry(uint32_t key, const SDentry& entry);
    // false when the key already has an entry.
    bool Enter(uint32_t key, const SDentry& entry);
    // Records a record's new place (the moved callback of the heap).
    void UpdateHandle(uint32_t key, uint32_t handle);

    // Strings.
    struct Probe {
        uint32_t key;
        bool found;
    };
    Probe ProbeToken(const Text& text, uint32_t kind);
    // The string's token; entered with use count 1 when new, else grown by one when addUse.
    uint32_t Intern(const Text& text, bool addUse);
    void StoreString(uint32_t token, const Text& text);
    // The string of a token (kind taken as given); false when it has none.
    bool LoadString(uint32_t token, Text& text);
    bool DeleteString(uint32_t token);

    // Token lists.
    void CreateList(uint32_t key, int slots = kListFirstSlots);
    void Append(uint32_t list, uint32_t token);
    // Append for the lists of the word index, which registration appends to
    // all over the heap: the appends wait in memory and go in a batch at a
    // time, in the order of the lists' records, so that each page of lists is
    // read once for a batch instead of once for each append. Settle puts them
    // in; everything that reads these lists, or the dictionary as a whole,
    // settles first.
    void AppendLater(uint32_t list, uint32_t token);
    void Settle();
    // Settle while a file is bound, into the pages of that file.
    void SettleWhileBound()
    {
        if (in_)
            Settle();
    }
    // Whether appends to the list wait.
    static bool Waits(uint32_t list);
    // Every entry in order; false when the list has no record.
    bool ListEntries(uint32_t list, std::vector<uint32_t>& entries);
    // The same, added behind what entries holds.
    bool AppendListEntries(uint32_t list, std::vector<uint32_t>& entries);
    // The entries of every one of lists added behind what entries holds, in no
    // particular order.
    void AppendListsEntries(const std::vector<uint32_t>& lists, std::vector<uint32_t>& entries);
    uint32_t ListCount(uint32_t list);
    // Whether the list has a record with an entry (its head fills first).
    bool ListHasEntries(uint32_t list);
    // The entries of one chunk and the key of the next (0 at the end).
    bool ChunkEntries(uint32_t chunk, std::vector<uint32_t>& entries, uint32_t& next);
    void FreeList(uint32_t list);
    // Lets go of what is kept in memory of a key whose record the caller re-pointed.
    void ForgetKey(uint32_t key);
    uint32_t NewSerial();
    static StringHeap::RecordClass ClassOf(uint32_t key);

    // Registration and the word index.
    bool Register(const Text& text, uint32_t textToken);

    // The dictionary file.
    void BindFiles(File* in, File* out);
    void BindOut(File* out);
    void Unbind();
    bool Load();
    bool StoreInPlace();
    bool StoreAs();

    void Validate();
    uint32_t NextQueryNumber() { return ++queryCounter_; }
    uint32_t ProbeCount(int level) const { return probeCounts_[level]; }

private:
    Dictionary(StrDict* sd, BufferManager& bm, void* ctx);
    void Fresh();
    static void RepairUseCount(uint8_t* entry);
    bool ReadDirectory(uint32_t pageCount);
    bool WriteDirectoryPage(uint32_t d);
    void PackPages();
    // Before a store: the text lists' records in the order of their keys.
    void OrderTextLists();
    uint8_t* ListRecord(uint32_t key, uint16_t slot, uint32_t* handle = nullptr);
    uint8_t* ListRecordAt(uint32_t key, uint32_t handle, uint16_t slot);
    // Appends the tokens of appends (list << 32 | token) in order to the list
    // whose head is at headHandle.
    void AppendAll(uint32_t list, uint32_t headHandle, const uint64_t* appends, size_t count);
    // keep: whether the list read goes into the list cache.
    bool ReadList(uint32_t list, uint32_t handle, std::vector<uint32_t>& entries, bool keep = true);
    // false when the text token has no string.
    bool IndexText(uint32_t textToken, uint32_t textList);
    void IndexWord(const Text& word, uint32_t textList);
    void LinkTrigram(uint32_t trigram);
    void LinkBigram(uint32_t bigram);

    StrDict* sd_;
    BufferManager& bm_;
    void* ctx_;
    StringHeap* heap_;
    SymbolTable* tokens_;
    File* in_ = nullptr;
    File* out_ = nullptr;
    ListCache lists_;
    // Appends waiting to go in, as list << 32 | token in the order they came:
    // at most kMostWaiting of them (8 bytes each) beside the pool.
    static constexpr size_t kMostWaiting = size_t{1} << 18;
    std::vector<uint64_t> waiting_;
    bool settling_ = false;
    std::unique_ptr<WordKeys> words_;
    uint32_t queryCounter_ = 0;
    uint32_t probeCounts_[5] = {};
};

}  // namespace platform::recstore
