#include "dictionary.h"

#include "record_state.h"
#include "error_exit.h"
#include "radix_sort.h"
#include "word_keys.h"

#include <algorithm>
#include <cstring>

namespace platform::recstore {

SDentry SDentry::From(const STvalue& v)
{
    SDentry e;
    e.hCache = static_cast<int32_t>(base::LoadU32(v.data()));
    e.use = base::LoadI16(v.data() + 4);
    e.reserved = base::LoadI16(v.data() + 6);
    e.length = base::LoadU16(v.data() + 8);
    e.user = base::LoadI16(v.data() + 10);
    return e;
}

STvalue SDentry::Bytes() const
{
    STvalue v{};
    base::StoreU32(v.data(), static_cast<uint32_t>(hCache));
    base::StoreU16(v.data() + 4, static_cast<uint16_t>(use));
    base::StoreU16(v.data() + 6, static_cast<uint16_t>(reserved));
    base::StoreU16(v.data() + 8, length);
    base::StoreU16(v.data() + 10, static_cast<uint16_t>(user));
    return v;
}

Text Text::Of(const rstring* r)
{
    auto* b = reinterpret_cast<const uint8_t*>(r);
    return Of(base::LoadI16(b), b + RSTRING_HEADER, base::LoadU16(b + 2));
}

Text Text::Of(int16_t attribute, const uint8_t* bytes, size_t length)
{
    Text t;
    t.attribute = attribute;
    t.bytes.assign(bytes, bytes + length);
    return t;
}

uint32_t ContentHash(const Text& text, int variant, uint32_t kind)
{
    uint8_t header[4];
    base::StoreU16(header, static_cast<uint16_t>(text.attribute));
    base::StoreU16(header + 2, static_cast<uint16_t>(text.bytes.size()));
    int shift = variant <= 2 ? 5 : 6;
    uint16_t mask = variant <= 2 ? 31 : 63;
    uint16_t lo = 0, hi = 0;
    auto step = [&](uint8_t byte) {
        // The hash takes each byte as a signed value.
        int b = static_cast<int8_t>(byte);
        uint16_t t = lo & mask;
        lo = static_cast<uint16_t>((lo << shift) + (hi & mask) + b);
        hi = static_cast<uint16_t>((hi << shift) + t);
    };
    size_t n = 4 + text.bytes.size();
    auto at = [&](size_t i) { return i < 4 ? header[i] : text.bytes[i - 4]; };
    if (variant % 2 == 1)
        for (size_t i = 0; i < n; ++i)
            step(at(i));
    else
        for (size_t i = n; i-- > 0;)
            step(at(i));
    uint32_t key = kind << 24 | ((static_cast<uint32_t>(hi) << 16 | lo) & 0xFFFFFF);
    return key == 0 ? 1 : key;
}

int CompareTexts(const Text& a, const Text& b, bool* attributesDiffer)
{
    uint16_t aa = static_cast<uint16_t>(a.attribute), ba = static_cast<uint16_t>(b.attribute);
    if (attributesDiffer)
        *attributesDiffer = aa != ba;
    if (aa != ba)
        return aa < ba ? -1 : 1;
    size_t n = std::min(a.bytes.size(), b.bytes.size());
    for (size_t i = 0; i < n; ++i) {
        int8_t x = static_cast<int8_t>(a.bytes[i]), y = static_cast<int8_t>(b.bytes[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.bytes.size() != b.bytes.size())
        return a.bytes.size() < b.bytes.size() ? -1 : 1;
    return 0;
}

Dictionary* Dictionary::Of(const StrDict* sd)
{
    return sd ? StateAt<Dictionary>(sd->bytes, kStrDictStateOffset) : nullptr;
}

Dictionary::Dictionary(StrDict* sd, BufferManager& bm, void* ctx)
    : sd_(sd), bm_(bm), ctx_(ctx), words_(std::make_unique<WordKeys>())
{
    heap_ = StringHeap::AttachRecord(sd->bytes, bm, ctx);
    tokens_ = SymbolTable::InitRecord(sd->bytes + kStrDictTableOffset, bm);
    tokens_->SetBeforeOutsideUse([this] { Settle(); });
}

Dictionary* Dictionary::Init(StrDict* sd, BufferManager& bm, void* ctx)
{
    auto* d = new Dictionary(sd, bm, ctx);
    SetStateAt(sd->bytes, kStrDictStateOffset, d);
    base::StoreU16(sd->bytes + SD_INVALID_OFFSET, 0);
    d->Fresh();
    return d;
}

void Dictionary::Uninit(StrDict* sd)
{
    Dictionary* d = Of(sd);
    if (!d)
        return;
    StringHeap::DetachRecord(sd->bytes);
    SymbolTable::UninitRecord(sd->bytes + kStrDictTableOffset);
    SetStateAt<Dictionary>(sd->bytes, kStrDictStateOffset, nullptr);
    delete d;
}

// Token 0: the empty string, attribute 1.
void Dictionary::Fresh()
{
    lists_.Clear();
    waiting_.clear();
    words_->Clear();
    SDentry zero;
    zero.use = 1;
    Enter(0, zero);
    StoreString(0, Text::Of(1, nullptr, 0));
}

Dictionary::~Dictionary() = default;

void Dictionary::ForgetKey(uint32_t key)
{
    lists_.Drop(key);
    if (KindOf(key) == SDKIND_WORD)
        words_->Clear();
}

bool Dictionary::Entry(uint32_t key, SDentry& entry)
{
    STvalue v;
    if (!tokens_->Find(key, v) || key == SymbolTable::kSentinel)
        return false;
    entry = SDentry::From(v);
    return true;
}

bool Dictionary::SetEntry(uint32_t key, const SDentry& entry)
{
    if (key == SymbolTable::kSentinel)
        return false;
    STvalue old;
    return tokens_->Update(key, entry.Bytes(), old);
}

bool Dictionary::Enter(uint32_t key, const SDentry& entry)
{
    if (key == SymbolTable::kSentinel)
        return false;
    STvalue stored;
    return !tokens_->Insert(key, entry.Bytes(), stored);
}

void Dictionary::UpdateHandle(uint32_t key, uint32_t handle)
{
    tokens_->Modify(key, [handle](STvalue& v) { base::StoreU32(v.data(), handle); });
}

bool Dictionary::LoadString(uint32_t token, Text& text)
{
    SDentry e;
    if (!Entry(token, e) || !e.HasRecord())
        return false;
    if (e.length <= kMaxRecordText) {
        uint8_t* r = heap_->Address(static_cast<uint32_t>(e.hCache), kSlotHeap, token);
        // The entry's length is what callers size their buffers by: a record
        // that disagrees with it is damaged.
        if (!r || base::LoadU16(r + 6) != e.length)
            return false;
        text = Text::Of(base::LoadI16(r + 4), r + kRecordHeader, base::LoadU16(r + 6));
        return true;
    }
    std::vector<uint32_t> chunks;
    if (!ListEntries(token, chunks))
        return false;
    text.bytes.clear();
    text.attribute = 0;
    for (uint32_t chunk : chunks) {
        SDentry c;
        if (!Entry(chunk, c) || !c.HasRecord())
            return false;
        uint8_t* r = heap_->Address(static_cast<uint32_t>(c.hCache), kSlotHeap, chunk);
        if (!r)
            return false;
        text.attribute = base::LoadI16(r + 4);
        uint32_t length = base::LoadU16(r + 6);
        // The entry says how long the string is; chunks never make it longer.
        length = std::min<uint32_t>(length, e.length - static_cast<uint32_t>(text.bytes.size()));
        text.bytes.insert(text.bytes.end(), r + kRecordHeader, r + kRecordHeader + length);
        if (text.bytes.size() >= e.length)
            break;
    }
    return true;
}

Dictionary::Probe Dictionary::ProbeToken(const Text& text, uint32_t kind)
{
    uint32_t key = 0;
    // The linear steps go through neighbouring keys: their entries are read a
    // leaf at a time instead of a descent each.
    std::vector<std::pair<uint32_t, STvalue>> run;
    size_t next = 0;
    for (int level = 0;; ++level) {
        SDentry e;
        bool present;
        if (level < 4) {
            key = ContentHash(text, level + 1, kind);
            present = Entry(key, e);
        } else {
            uint32_t value = (key + 1) & 0xFFFFFF;
            if (!value) {
                run.clear();  // wrapped round to the kind's first key
                next = 0;
            }
            key = WithKind(value ? value : 1, kind);
            while (next < run.size() && run[next].first < key)
                ++next;
            if (next == run.size()) {
                tokens_->EntriesFrom(key, 64, run);
                next = 0;
            }
            present = next < run.size() && run[next].first == key;
            if (present)
                e = SDentry::From(run[next].second);
        }
        if (key == SymbolTable::kSentinel)
            present = true, e.hCache = -1;  // never hand out the sentinel
        bool done = false, found = false;
        if (!present) {
            done = true;
        } else if (e.HasRecord() && e.length == text.bytes.size()) {
            // The entry keeps the string's length, and a record that disagrees
            // with it never matches: only strings of the same length are read.
            Text stored;
            if (LoadString(key, stored) && CompareTexts(stored, text) == 0)
                done = found = true;
        }
        if (done) {
            ++probeCounts_[level < 4 ? level : 4];
            return {key, found};
        }
    }
}

uint32_t Dictionary::Intern(const Text& text, bool addUse)
{
    if (text.bytes.empty())
        return 0;
    Probe p = ProbeToken(text, SDKIND_STRING);
    if (p.found) {
        if (addUse) {
            SDentry e;
            Entry(p.key, e);
            if (e.use < INT16_MAX)
                ++e.use;
            SetEntry(p.key, e);
        }
        return p.key;
    }
    SDentry e;
    e.use = 1;
    e.length = static_cast<uint16_t>(text.bytes.size());
    Enter(p.key, e);
    StoreString(p.key, text);
    return p.key;
}

void Dictionary::StoreString(uint32_t token, const Text& text)
{
    size_t length = text.bytes.size();
    if (length <= kMaxRecordText) {
        StringHeap::Space s = heap_->Allocate(static_cast<uint32_t>(length + kRecordHeader), ClassOf(token));
        base::StoreU32(s.address, token);
        base::StoreU16(s.address + 4, static_cast<uint16_t>(text.attribute));
        base::StoreU16(s.address + 6, static_cast<uint16_t>(length));
        if (length)
            std::memcpy(s.address + kRecordHeader, text.bytes.data(), length);
        UpdateHandle(token, s.handle);
        return;
    }
    CreateList(token);
    size_t done = 0;
    while (done < length) {
        size_t rest = length - done;
        StringHeap::Space s = rest <= kMaxRecordText
                                  ? heap_->Allocate(static_cast<uint32_t>(rest + kRecordHeader), ClassOf(token))
                                  : heap_->Allocate(kPageSize / 2, ClassOf(token), true);
        size_t piece = std::min<size_t>(rest, s.size - kRecordHeader);
        uint32_t key = NewSerial();  // touches the token table only: the page stays pinned
        base::StoreU32(s.address, key);
        base::StoreU16(s.address + 4, static_cast<uint16_t>(text.attribute));
        base::StoreU16(s.address + 6, static_cast<uint16_t>(piece));
        std::memcpy(s.address + kRecordHeader, text.bytes.data() + done, piece);
        SDentry chunk;
        chunk.hCache = static_cast<int32_t>(s.handle);
        chunk.use = 1;
        chunk.length = static_cast<uint16_t>(piece);
        Enter(key, chunk);
        Append(token, key);
        done += piece;
    }
}

bool Dictionary::DeleteString(uint32_t token)
{
    SDentry e;
    if (!Entry(token, e) || !e.HasRecord())
        return false;
    if (e.length > kMaxRecordText) {
        std::vector<uint32_t> chunks;
        ListEntries(token, chunks);
        for (uint32_t chunk : chunks) {
            SDentry c;
            if (Entry(chunk, c) && c.HasRecord())
                heap_->Delete(static_cast<uint32_t>(c.hCache), chunk);
            SetEntry(chunk, SDentry{});
        }
        FreeList(token);
    } else if (!heap_->Delete(static_cast<uint32_t>(e.hCache), token)) {
        return false;  // the entry names no record of its own: leave it for validation to find
    }
    SetEntry(token, SDentry{});
    return true;
}

// The class of a record: strings (and their chunks) and words apart, lists by
// whether a query walks them as the index or reads one for each hit. A chunk
// of a list takes the class of the list it belongs to.
StringHeap::RecordClass Dictionary::ClassOf(uint32_t key)
{
    switch (KindOf(key)) {
    case SDKIND_WORD:
        return StringHeap::kWords;
    case SDKIND_UNIGRAM:
    case SDKIND_BIGRAM:
    case SDKIND_TRIGRAM:
    case SDKIND_WORDLIST:
        return StringHeap::kIndexLists;
    case SDKIND_TEXTLIST:
        return StringHeap::kTextLists;
    default:
        return StringHeap::kStrings;
    }
}

uint32_t Dictionary::NewSerial()
{
    SDentry counter;
    if (!Entry(kSerialCounterKey, counter)) {
        counter = SDentry{};
        counter.hCache = 0;
        counter.use = 1;  // so that the repair after loading leaves it as it is
        Enter(kSerialCounterKey, counter);
    }
    uint32_t next = static_cast<uint32_t>(counter.hCache) + 1;
    if (next > 0xFFFFFF)
        Exhausted("the serial keys are used up");
    counter.hCache = static_cast<int32_t>(next);
    SetEntry(kSerialCounterKey, counter);
    return SD_TOKEN(SDKIND_SERIAL, next);
}

// ---- Token lists --------------------------------------------------------------------

namespace {
// Fields of a list record.
constexpr int kUsed = 8, kFree = 10, kTotal = 12, kNext = 14, kLast = 18;
uint32_t Slots(const uint8_t* r) { return (base::LoadU16(r + 6) - 14u) / 4u; }
bool WellFormedList(const uint8_t* r)
{
    uint32_t length = base::LoadU16(r + 6);
    if (length < 14 || (length - 14) % 4 != 0)
        return false;
    return base::LoadU16(r + kUsed) + base::LoadU16(r + kFree) == Slots(r);
}
}  // namespace

uint8_t* Dictionary::ListRecord(uint32_t key, uint16_t slot, uint32_t* handle)
{
    SDentry e;
    if (!Entry(key, e) || !e.HasRecord())
        return nullptr;
    if (handle)
        *handle = static_cast<uint32_t>(e.hCache);
    return ListRecordAt(key, static_cast<uint32_t>(e.hCache), slot);
}

uint8_t* Dictionary::ListRecordAt(uint32_t key, uint32_t handle, uint16_t slot)
{
    uint8_t* r = heap_->Address(handle, slot, key);
    return r && WellFormedList(r) ? r : nullptr;
}

void Dictionary::CreateList(uint32_t key, int slots)
{
    lists_.Drop(key);
    SDentry e;
    if (!Entry(key, e)) {
        e = SDentry{};
        e.use = 1;
        Enter(key, e);
    } else if (e.HasRecord()) {
        FreeList(key);
    }
    uint32_t size = kListHeader + 4u * slots;
    StringHeap::Space s = heap_->Allocate(size, ClassOf(key));
    std::memset(s.address, 0, size);
    base::StoreU32(s.address, key);
    base::StoreU16(s.address + 6, static_cast<uint16_t>(4 * slots + 14));
    base::StoreU16(s.address + kFree, static_cast<uint16_t>(slots));
    base::StoreU32(s.address + kLast, key);
    UpdateHandle(key, s.handle);
}

void Dictionary::Append(uint32_t list, uint32_t token)
{
    SDentry e;
    uint64_t append = static_cast<uint64_t>(list) << 32 | token;
    if (Entry(list, e) && e.HasRecord())
        AppendAll(list, static_cast<uint32_t>(e.hCache), &append, 1);
}

bool Dictionary::Waits(uint32_t list)
{
    uint32_t kind = KindOf(list);
    return kind == SDKIND_UNIGRAM || kind == SDKIND_BIGRAM || kind == SDKIND_TRIGRAM || kind == SDKIND_WORDLIST;
}

void Dictionary::AppendLater(uint32_t list, uint32_t token)
{
    waiting_.push_back(static_cast<uint64_t>(list) << 32 | token);
    // Putting them in dirties at most the pages of the lists and of the
    // table, and takes new pages for what they add: they go in while the swap
    // file surely has room for that beside a pool's worth, so that waiting
    // never makes the swap file run out where appending at once would not.
    size_t n = waiting_.size();
    size_t touched = std::min<size_t>(3 * n, heap_->ClassPages(StringHeap::kIndexLists) + tokens_->PageCount());
    size_t need = touched + n * 4 / kPageSize + 2 + bm_.AllocatedBuffers() + 64;
    if (n >= kMostWaiting || need >= bm_.SwapPagesLeft())
        Settle();
}

void Dictionary::Settle()
{
    if (waiting_.empty() || settling_)
        return;
    if (bm_.Broken()) {
        waiting_.clear();  // after the error exit the store is only torn down
        return;
    }
    // Pages only in the file are read as the appends reach them: the file is
    // left where the caller put it, ready to be loaded or stored.
    uint32_t position = 0;
    File* file = in_ && in_->Tell(position) ? in_ : nullptr;
    // Nothing that puts them in settles again, but a nested call would find
    // the appends half put in.
    struct Settling {
        bool& flag;
        explicit Settling(bool& f) : flag(f) { flag = true; }
        ~Settling() { flag = false; }
    } settling(settling_);
    // By list, each list's tokens in the order they came.
    RadixSort(waiting_, 4, 8);
    std::vector<uint32_t> lists, starts;
    for (size_t i = 0; i < waiting_.size(); ++i)
        if (lists.empty() || lists.back() != static_cast<uint32_t>(waiting_[i] >> 32)) {
            lists.push_back(static_cast<uint32_t>(waiting_[i] >> 32));
            starts.push_back(static_cast<uint32_t>(i));
        }
    // The lists in the order of their heads' records: handle << 32 | where
    // the list's appends start.
    std::vector<uint64_t> order;
    order.reserve(lists.size());
    tokens_->FindHandles(lists, [&](size_t k, uint32_t handle) {
        if (handle != kNoHandle && lists[k] != SymbolTable::kSentinel)
            order.push_back(static_cast<uint64_t>(handle) << 32 | starts[k]);
    });
    std::vector<uint32_t>().swap(lists);
    std::vector<uint32_t>().swap(starts);
    RadixSort(order, 4, 8);
    for (uint64_t o : order) {
        size_t from = static_cast<uint32_t>(o), to = from + 1;
        uint32_t list = static_cast<uint32_t>(waiting_[from] >> 32);
        while (to < waiting_.size() && static_cast<uint32_t>(waiting_[to] >> 32) == list)
            ++to;
        AppendAll(list, static_cast<uint32_t>(o >> 32), waiting_.data() + from, to - from);
    }
    waiting_.clear();  // its room stays for the next batch
    bm_.Release(kSlotList1);
    bm_.Release(kSlotList2);
    if (file)
        file->Seek(position);
}

// The tokens go in as one at a time would put them: a token equal to the one
// before it is listed once; a full last chunk is replaced by a copy five slots
// larger under its key while that gives at most kListMaxSlots, and past that a
// new chunk of ten slots with a serial key is chained behind it. Each record
// is written once, at the size the appends leave it.
void Dictionary::AppendAll(uint32_t list, uint32_t headHandle, const uint64_t* appends, size_t count)
{
    uint8_t* head = ListRecordAt(list, headHandle, kSlotList1);
    if (!head)
        return;
    uint32_t lastKey = base::LoadU32(head + kLast);
    uint32_t lastHandle = headHandle;
    uint8_t* last = head;
    if (lastKey != list && !(last = ListRecord(lastKey, kSlotList2, &lastHandle)))
        return;
    const bool headIsLast = last == head;
    const uint16_t lastSlot = headIsLast ? kSlotList1 : kSlotList2;
    const uint32_t used = base::LoadU16(last + kUsed), slots = Slots(last);
    std::vector<uint32_t> adding;
    adding.reserve(count);
    bool hasPrevious = used > 0;
    uint32_t previous = hasPrevious ? base::LoadU32(last + kListHeader + 4 * (used - 1)) : 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t token = static_cast<uint32_t>(appends[i]);
        if (hasPrevious && token == previous)
            continue;
        adding.push_back(token);
        previous = token;
        hasPrevious = true;
    }
    if (adding.empty())
        return;
    // The chunks the tokens go into: the last one, then any chained behind it.
    struct Piece {
        uint32_t key, slots, used;
        size_t from, to;  // the part of adding it takes
    };
    std::vector<Piece> pieces;
    size_t from = 0;
    for (uint32_t key = lastKey, s = slots, u = used;;) {
        size_t left = adding.size() - from;
        while (u + left > s && s + kListGrowBy <= kListMaxSlots)
            s += kListGrowBy;
        size_t take = std::min<size_t>(left, s - u);
        pieces.push_back({key, s, u, from, from + take});
        from += take;
        if (from == adding.size())
            break;
        key = NewSerial();
        s = kListFirstSlots;
        u = 0;
    }
    const uint32_t finalKey = pieces.back().key;
    const bool chained = pieces.size() > 1;
    auto writeChunk = [&](uint8_t* r, const Piece& p, uint32_t next) {
        uint32_t n = p.used + static_cast<uint32_t>(p.to - p.from);
        for (size_t i = p.from; i < p.to; ++i)
            base::StoreU32(r + kListHeader + 4 * (p.used + (i - p.from)), adding[i]);
        base::StoreU16(r + 6, static_cast<uint16_t>(4 * p.slots + 14));
        base::StoreU16(r + kUsed, static_cast<uint16_t>(n));
        base::StoreU16(r + kFree, static_cast<uint16_t>(p.slots - n));
        if (next)
            base::StoreU32(r + kNext, next);
    };
    auto writeHead = [&](uint8_t* r) {
        base::StoreU16(r + kTotal, static_cast<uint16_t>(base::LoadU16(r + kTotal) + adding.size()));
        if (chained)
            base::StoreU32(r + kLast, finalKey);
    };
    if (!headIsLast) {
        writeHead(head);
        heap_->Touched(headHandle, kSlotList1);
    }
    const Piece& first = pieces[0];
    uint32_t firstNext = chained ? pieces[1].key : 0;
    if (first.slots == slots) {
        writeChunk(last, first, firstNext);
        if (headIsLast)
            writeHead(last);
        heap_->Touched(lastHandle, lastSlot);
    } else {
        std::vector<uint8_t> copy(kListHeader + 4 * first.slots, 0);
        std::memcpy(copy.data(), last, kListHeader + 4 * used);
        writeChunk(copy.data(), first, firstNext);
        if (headIsLast)
            writeHead(copy.data());
        UpdateHandle(lastKey, kNoHandle);
        StringHeap::Space s = heap_->Allocate(static_cast<uint32_t>(copy.size()), ClassOf(list));
        std::memcpy(s.address, copy.data(), copy.size());
        UpdateHandle(lastKey, s.handle);
        heap_->Delete(lastHandle, lastKey);
    }
    for (size_t c = 1; c < pieces.size(); ++c) {
        const Piece& p = pieces[c];
        uint32_t size = kListHeader + 4 * p.slots;
        StringHeap::Space s = heap_->Allocate(size, ClassOf(list));
        std::memset(s.address, 0, size);
        base::StoreU32(s.address, p.key);
        base::StoreU32(s.address + kLast, p.key);
        writeChunk(s.address, p, c + 1 < pieces.size() ? pieces[c + 1].key : 0);
        SDentry e;
        e.hCache = static_cast<int32_t>(s.handle);
        e.use = 1;
        Enter(p.key, e);
    }
    for (uint32_t token : adding)
        lists_.Appended(list, token);
}

bool Dictionary::ListEntries(uint32_t list, std::vector<uint32_t>& entries)
{
    entries.clear();
    return AppendListEntries(list, entries);
}

bool Dictionary::AppendListEntries(uint32_t list, std::vector<uint32_t>& entries)
{
    if (Waits(list))
        Settle();
    if (lists_.Get(list, entries))
        return true;
    SDentry e;
    if (!Entry(list, e) || !e.HasRecord())
        return false;
    return ReadList(list, static_cast<uint32_t>(e.hCache), entries);
}

void Dictionary::AppendListsEntries(const std::vector<uint32_t>& lists, std::vector<uint32_t>& entries)
{
    // Lists not in memory are read in the order of their records, so that each
    // heap page is read once however the keys fall. When the cache holds no
    // list of their kinds and they come sorted, the keys are read as given.
    bool noneCached = std::none_of(lists.begin(), lists.end(), [&](uint32_t list) { return lists_.HoldsKind(list); });
    bool sorted = std::is_sorted(lists.begin(), lists.end());
    std::vector<uint32_t> own;
    if (!noneCached || !sorted) {
        own.reserve(lists.size());
        for (uint32_t list : lists)
            if (!lists_.Get(list, entries))
                own.push_back(list);
        RadixSort(own);
    }
    const std::vector<uint32_t>& unread = noneCached && sorted ? lists : own;
    // Each is read as handle << 32 | key, sorted by the handle's page. Room is made
    // at once: memory grown by doubling is touched twice over.
    std::vector<uint64_t> toRead;
    toRead.reserve(unread.size());
    entries.reserve(entries.size() + unread.size());
    tokens_->FindHandles(unread, [&](size_t k, uint32_t handle) {
        if (handle != kNoHandle && unread[k] != SymbolTable::kSentinel)
            toRead.push_back(static_cast<uint64_t>(handle) << 32 | unread[k]);
    });
    // A store lays text lists out in key order: then they are read as found.
    RadixSort(toRead, 6, 8);
    const bool keep = toRead.empty() || lists_.Admits(static_cast<uint32_t>(toRead[0]), toRead.size());
    if (keep)
        lists_.Expect(toRead.size());
    std::vector<uint32_t> pages;
    for (uint64_t read : toRead)
        if (pages.empty() || pages.back() != static_cast<uint32_t>(read >> 48))
            pages.push_back(static_cast<uint32_t>(read >> 48));
    heap_->PlanPeeks(std::move(pages));
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < toRead.size(); ++i) {
        if (keep && i + kAhead < toRead.size())
            lists_.Prefetch(static_cast<uint32_t>(toRead[i + kAhead]));
        ReadList(static_cast<uint32_t>(toRead[i]), static_cast<uint32_t>(toRead[i] >> 32), entries, keep);
    }
    heap_->EndPeeks();
}

namespace {
// The entries of one chunk, behind those already in entries.
void AppendChunk(const uint8_t* r, std::vector<uint32_t>& entries)
{
    uint32_t used = base::LoadU16(r + kUsed);
    const uint8_t* slots = r + kListHeader;
    for (uint32_t i = 0; i < used; ++i)
        entries.push_back(base::LoadU32(slots + 4 * i));
}
}  // namespace

bool Dictionary::ReadList(uint32_t list, uint32_t handle, std::vector<uint32_t>& entries, bool keep)
{
    size_t first = entries.size();
    const uint8_t* r = heap_->Peek(handle, kSlotList3, list);
    if (!r || !WellFormedList(r))
        return false;
    AppendChunk(r, entries);
    uint32_t next = base::LoadU32(r + kNext);
    if (next != 0 && next != list) {
        // A chain that comes back on itself (a damaged file) ends the walk.
        std::vector<uint32_t> seen;
        while (next != 0 && next != list && std::find(seen.begin(), seen.end(), next) == seen.end()) {
            seen.push_back(next);
            SDentry e;
            if (!Entry(next, e) || !e.HasRecord() ||
                !(r = heap_->Peek(static_cast<uint32_t>(e.hCache), kSlotList3, next)) || !WellFormedList(r))
                break;
            AppendChunk(r, entries);
            next = base::LoadU32(r + kNext);
        }
    }
    bm_.Release(kSlotList3);
    if (keep)
        lists_.Put(list, entries.data() + first, entries.size() - first);
    return true;
}

bool Dictionary::ChunkEntries(uint32_t chunk, std::vector<uint32_t>& entries, uint32_t& next)
{
    Settle();  // a chunk's key does not say whose it is
    entries.clear();
    uint8_t* r = ListRecord(chunk, kSlotList3);
    if (!r)
        return false;
    uint32_t used = base::LoadU16(r + kUsed);
    for (uint32_t i = 0; i < used; ++i)
        entries.push_back(base::LoadU32(r + kListHeader + 4 * i));
    next = base::LoadU32(r + kNext);
    bm_.Release(kSlotList3);
    return true;
}

uint32_t Dictionary::ListCount(uint32_t list)
{
    std::vector<uint32_t> entries;
    ListEntries(list, entries);
    return static_cast<uint32_t>(entries.size());
}

bool Dictionary::ListHasEntries(uint32_t list)
{
    if (Waits(list))
        Settle();
    bool cached;
    if (lists_.Known(list, cached))
        return cached;
    uint8_t* r = ListRecord(list, kSlotList3);
    bool any = r && base::LoadU16(r + kUsed) > 0;
    bm_.Release(kSlotList3);
    return any;
}

void Dictionary::FreeList(uint32_t list)
{
    if (Waits(list))
        Settle();
    lists_.Drop(list);
    std::vector<uint32_t> keys;
    uint32_t key = list;
    while (key != 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) {
        uint8_t* r = ListRecord(key, kSlotList3);
        keys.push_back(key);
        key = r ? base::LoadU32(r + kNext) : 0;
    }
    bm_.Release(kSlotList3);
    for (uint32_t k : keys) {
        SDentry e;
        if (Entry(k, e) && e.HasRecord()) {
            heap_->Delete(static_cast<uint32_t>(e.hCache), k);
            UpdateHandle(k, kNoHandle);
        }
    }
}

}  // namespace platform::recstore
