// The dictionary's, the string heap's and the symbol table's exports: thin
// checks, then the private classes; a failure the call cannot report leaves
// through the context's error exit.
#include "dictionary.h"

#include "record_state.h"
#include "error_exit.h"

#include <recstore.h>

#include <cstring>

using namespace platform::recstore;
namespace base = platform::base;

namespace {

// Every call but interning sees the dictionary with the appends that wait put in.
template <class F>
auto WithDictionary(StrDict* sd, F&& body, decltype(body(std::declval<Dictionary&>())) otherwise, bool settle = true)
{
    Dictionary* d = Dictionary::Of(sd);
    if (!d)
        return otherwise;
    return Exported(d->Context(), [&] {
        if (settle)
            d->Settle();
        return body(*d);
    });
}

template <class F>
void WithDictionaryVoid(StrDict* sd, F&& body)
{
    if (Dictionary* d = Dictionary::Of(sd))
        Exported(d->Context(), [&] {
            d->Settle();
            body(*d);
        });
}

void SetOut(DWORD* out, DWORD value)
{
    if (out)
        *out = value;
}

// The string functions work on kind 0 whatever the top byte says.
uint32_t StringToken(DWORD token) { return token & 0xFFFFFF; }

void WriteOutRecord(BYTE* out, bool flag, const STvalue& value)
{
    if (!out)
        return;
    base::StoreU32(out, flag ? 1 : 0);
    std::memcpy(out + 4, value.data(), 12);
}

STvalue ReadValue(const BYTE* value)
{
    STvalue v{};
    if (value)
        std::memcpy(v.data(), value, 12);
    return v;
}

template <class F>
void WithTable(STtable* st, F&& body)
{
    if (SymbolTable* t = SymbolTable::Of(st))
        Exported(t->Manager().Context(), [&] {
            t->BeforeOutsideUse();
            body(*t);
        });
}

}  // namespace

namespace {
// Reads or swaps one field of an entry: 0, or -1 when the key is absent.
template <class Field, class T>
int EntryField(StrDict* sd, DWORD key, T* inout, bool swap, Field field)
{
    return WithDictionary(
        sd,
        [&](Dictionary& d) {
            SDentry e;
            if (!d.Entry(key, e) || !inout)
                return -1;
            T& slot = field(e);
            if (swap) {
                T incoming = *inout;
                *inout = slot;
                slot = incoming;
                d.SetEntry(key, e);
            } else {
                *inout = slot;
            }
            return 0;
        },
        -1);
}
}  // namespace

namespace {
int ChangeUse(StrDict* sd, DWORD key, SHORT* count, int delta)
{
    return WithDictionary(
        sd,
        [&](Dictionary& d) {
            SDentry e;
            if (!d.Entry(key, e))
                return -1;
            int use = e.use + delta;
            if (use >= INT16_MIN && use <= INT16_MAX)
                e.use = static_cast<int16_t>(use);
            d.SetEntry(key, e);
            if (count)
                *count = e.use;
            return 0;
        },
        -1);
}
}  // namespace

extern "C" {

// ---- Set-up, binding, load and store -------------------------------------------

void WINAPI initStrDict(StrDict* sd, BMcontext* bm, BMallocFn alloc, BMfreeFn free, void* ctx, DWORD* out)
{
    BufferManager* m = BufferManager::Of(bm);
    if (!sd || !m) {
        SetOut(out, 1);
        return;
    }
    Exported(bm, [&] { Dictionary::Init(sd, *m, ctx); });
    SetOut(out, 0);
}

void WINAPI uninitStrDict(StrDict* sd, DWORD* out)
{
    if (Dictionary* d = Dictionary::Of(sd))
        Exported(d->Context(), [&] { Dictionary::Uninit(sd); });
    SetOut(out, 0);
}

StrDict* WINAPI SDWinSetup(BMcontext* bm)
{
    auto* sd = static_cast<StrDict*>(ztMemAlloc(STRDICT_SIZE, nullptr));
    if (!sd)
        return nullptr;
    DWORD out = 1;
    initStrDict(sd, bm, ztMemAlloc, ztMemFree, nullptr, &out);
    if (out != 0) {
        ztMemFree(sd, nullptr);
        return nullptr;
    }
    return sd;
}

SCstore* WINAPI SCWinSetup(BMcontext* bm)
{
    BufferManager* m = BufferManager::Of(bm);
    if (!m)
        return nullptr;
    auto* store = static_cast<SCstore*>(ztMemAlloc(SCSTORE_SIZE, nullptr));
    if (!store)
        return nullptr;
    Exported(bm, [&] { StringHeap::AttachRecord(store->bytes, *m, nullptr); });
    return store;
}

void WINAPI SCabandonBlock(SCstore* store, WORD page)
{
    if (StringHeap* heap = StringHeap::Of(store))
        Exported(heap->Manager().Context(), [&] { heap->PageDropped(page); });
}

void WINAPI SCUnsetFile(SCstore* store)
{
    if (StringHeap* heap = StringHeap::Of(store))
        heap->Unbind();
}

void WINAPI SDUnsetFile(StrDict* sd)
{
    if (Dictionary* d = Dictionary::Of(sd)) {
        d->Unbind();
        d->Heap().ownedIn.reset();
        d->Heap().ownedOut.reset();
    }
}

void WINAPI loadStrDict(StrDict* sd, DWORD* out)
{
    SetOut(out, WithDictionary(sd, [](Dictionary& d) { return d.Load() ? 0u : 1u; }, 1u));
}

void WINAPI storeStrDict(StrDict* sd, DWORD* out)
{
    SetOut(out, WithDictionary(sd, [](Dictionary& d) { return d.StoreInPlace() ? 0u : 1u; }, 1u));
}

void WINAPI SDStoreAs(StrDict* sd, DWORD* out)
{
    SetOut(out, WithDictionary(sd, [](Dictionary& d) { return d.StoreAs() ? 0u : 1u; }, 1u));
}

void WINAPI SDvalidate(StrDict* sd)
{
    WithDictionaryVoid(sd, [](Dictionary& d) { d.Validate(); });
}

// ---- Strings ----------------------------------------------------------------------

void WINAPI String2Token(StrDict* sd, const rstring* r, DWORD out[2])
{
    DWORD token = WithDictionary(sd, [&](Dictionary& d) { return d.Intern(Text::Of(r), false); }, 0xFFFFFFFFu, false);
    out[0] = token == 0xFFFFFFFF ? 1 : 0;
    out[1] = token == 0xFFFFFFFF ? 0 : token;
}

void WINAPI SDinsertString(StrDict* sd, const rstring* r, DWORD out[2])
{
    DWORD token = WithDictionary(sd, [&](Dictionary& d) { return d.Intern(Text::Of(r), true); }, 0xFFFFFFFFu, false);
    out[0] = token == 0xFFFFFFFF ? 1 : 0;
    out[1] = token == 0xFFFFFFFF ? 0 : token;
}

void WINAPI SDremoveString(StrDict* sd, DWORD token, DWORD* out)
{
    SetOut(out, WithDictionary(
                    sd,
                    [&](Dictionary& d) {
                        uint32_t t = StringToken(token);
                        SDentry e;
                        // An absent or already deleted string stays as it is.
                        if (!d.Entry(t, e) || !e.HasRecord() || e.use <= 0)
                            return 1u;
                        if (--e.use == 0)
                            return d.DeleteString(t) ? 0u : 1u;
                        d.SetEntry(t, e);
                        return 0u;
                    },
                    1u));
}

void WINAPI DeleteString(StrDict* sd, DWORD token, DWORD* out)
{
    SetOut(out, WithDictionary(
                    sd,
                    [&](Dictionary& d) {
                        uint32_t t = StringToken(token);
                        // Token 0 is the empty string every dictionary has.
                        if (t == 0)
                            return 1u;
                        return d.DeleteString(t) ? 0u : 1u;
                    },
                    1u));
}

void WINAPI SizeOfString(StrDict* sd, DWORD token, DWORD out[2])
{
    SDentry e;
    bool ok = WithDictionary(sd, [&](Dictionary& d) { return d.Entry(StringToken(token), e) && e.use != 0; }, false);
    out[0] = ok ? 0 : 1;
    out[1] = ok ? e.length : 0;
}

void WINAPI Token2String(StrDict* sd, DWORD token, rstring* buffer, DWORD* out)
{
    SetOut(out, WithDictionary(
                    sd,
                    [&](Dictionary& d) {
                        Text text;
                        if (!d.LoadString(StringToken(token), text))
                            return 1u;
                        auto* b = reinterpret_cast<uint8_t*>(buffer);
                        base::StoreU16(b, static_cast<uint16_t>(text.attribute));
                        base::StoreU16(b + 2, static_cast<uint16_t>(text.bytes.size()));
                        if (!text.bytes.empty())
                            std::memcpy(b + RSTRING_HEADER, text.bytes.data(), text.bytes.size());
                        return 0u;
                    },
                    1u));
}

void WINAPI cmpToken2String(StrDict* sd, DWORD token, const rstring* r, LONG out[2])
{
    int result = 0;
    bool ok = WithDictionary(
        sd,
        [&](Dictionary& d) {
            Text text;
            if (!d.LoadString(StringToken(token), text))
                return false;
            result = CompareTexts(text, Text::Of(r));
            return true;
        },
        false);
    out[0] = ok ? 0 : 2;
    out[1] = ok ? result : 0;
}

void WINAPI cmpToken2Token(StrDict* sd, DWORD token1, DWORD token2, LONG out[2])
{
    int result = 0;
    bool ok = WithDictionary(
        sd,
        [&](Dictionary& d) {
            uint32_t a = StringToken(token1), b = StringToken(token2);
            if (a == b)
                return true;
            Text ta, tb;
            if (!d.LoadString(a, ta) || !d.LoadString(b, tb))
                return false;
            result = CompareTexts(ta, tb);
            return true;
        },
        false);
    out[0] = ok ? 0 : 2;
    out[1] = ok ? result : 0;
}

// ---- Entries ----------------------------------------------------------------------

int WINAPI SDenterTokenAndHandle(StrDict* sd, DWORD key, DWORD handle, WORD length)
{
    return WithDictionary(
        sd,
        [&](Dictionary& d) {
            SDentry e;
            e.hCache = static_cast<int32_t>(handle);
            e.use = 1;
            e.length = length;
            d.ForgetKey(key);
            return d.Enter(key, e) ? 0 : -1;
        },
        -1);
}


int WINAPI SDhCache(StrDict* sd, DWORD key, DWORD* handle)
{
    return EntryField(sd, key, reinterpret_cast<int32_t*>(handle), false, [](SDentry& e) -> int32_t& { return e.hCache; });
}
int WINAPI SDupdateHCache(StrDict* sd, DWORD key, DWORD* handle)
{
    // The key may name another record now: what was read of its list is let go.
    if (Dictionary* d = Dictionary::Of(sd))
        d->ForgetKey(key);
    return EntryField(sd, key, reinterpret_cast<int32_t*>(handle), true, [](SDentry& e) -> int32_t& { return e.hCache; });
}
int WINAPI SDuserData(StrDict* sd, DWORD key, SHORT* data)
{
    return EntryField(sd, key, data, false, [](SDentry& e) -> int16_t& { return e.user; });
}
int WINAPI SDupdateUserData(StrDict* sd, DWORD key, SHORT* data)
{
    return EntryField(sd, key, data, true, [](SDentry& e) -> int16_t& { return e.user; });
}
int WINAPI SDzString(StrDict* sd, DWORD key, WORD* length)
{
    return WithDictionary(
        sd,
        [&](Dictionary& d) {
            SDentry e;
            if (!d.Entry(key, e) || !length)
                return -1;
            *length = e.length;
            return e.use == 0 ? -1 : 0;
        },
        -1);
}
int WINAPI SDupdateZString(StrDict* sd, DWORD key, WORD* length)
{
    return EntryField(sd, key, length, true, [](SDentry& e) -> uint16_t& { return e.length; });
}
int WINAPI SDuseCount(StrDict* sd, DWORD key, SHORT* count)
{
    return EntryField(sd, key, count, false, [](SDentry& e) -> int16_t& { return e.use; });
}


int WINAPI SDincUseCount(StrDict* sd, DWORD key, SHORT* count) { return ChangeUse(sd, key, count, 1); }
int WINAPI SDdecUseCount(StrDict* sd, DWORD key, SHORT* count) { return ChangeUse(sd, key, count, -1); }

// ---- Symbol table ------------------------------------------------------------------

void WINAPI STinit(STtable* st, BMcontext* bm)
{
    if (BufferManager* m = BufferManager::Of(bm))
        Exported(bm, [&] { SymbolTable::InitRecord(st->bytes, *m); });
}

void WINAPI STuninit(STtable* st)
{
    if (SymbolTable* t = SymbolTable::Of(st))
        Exported(t->Manager().Context(), [&] { SymbolTable::UninitRecord(st->bytes); });
}

void WINAPI STinsert(STtable* st, DWORD key, const BYTE* value, BYTE* out)
{
    WithTable(st, [&](SymbolTable& t) {
        STvalue stored;
        bool present = t.Insert(key, ReadValue(value), stored);
        WriteOutRecord(out, present, stored);
    });
}

void WINAPI STfind(STtable* st, DWORD key, BYTE* out)
{
    WithTable(st, [&](SymbolTable& t) {
        STvalue value{};
        bool present = t.Find(key, value);
        WriteOutRecord(out, !present, value);
    });
}

void WINAPI STupdate(STtable* st, DWORD key, const BYTE* value, BYTE* out)
{
    WithTable(st, [&](SymbolTable& t) {
        STvalue old{};
        bool present = t.Update(key, ReadValue(value), old);
        WriteOutRecord(out, !present, old);
    });
}

void WINAPI STforEach(STtable* st, STvisitFn fn, void* ctx)
{
    if (!fn)
        return;
    WithTable(st, [&](SymbolTable& t) { t.ForEach([&](uint8_t* entry) { return fn(entry, ctx) != 0; }); });
}

void WINAPI STload(STtable* st, DWORD* out)
{
    DWORD result = 1;
    WithTable(st, [&](SymbolTable& t) { result = t.Load() ? 0 : 1; });
    SetOut(out, result);
}

void WINAPI STstore(STtable* st, DWORD* out)
{
    DWORD result = 1;
    WithTable(st, [&](SymbolTable& t) { result = t.Store() ? 0 : 1; });
    SetOut(out, result);
}

void WINAPI STUnsetFile(STtable* st) {}

}  // extern "C"
