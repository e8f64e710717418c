// recstore.dll: the record store. A buffer manager with a swap file, a paged
// symbol table, a string heap stored in a dictionary file, string tokens with a
// word index, and full-text queries over registered texts.
//
// The caller allocates the records below with these sizes and reads or writes
// only the fields whose offsets are named here; the rest belongs to the library.
// Every record field is little-endian. Results written into an out array use the
// first word as the error indicator (0 = success) and the second as the value.
#pragma once

#include <setjmp.h>
#include <string.h>
#include <windef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Every export is visible by its undecorated name; nothing else of the library is.
#define RECSTORE_API __attribute__((visibility("default")))

// ---- Records the caller allocates -------------------------------------------
#define BMCONTEXT_SIZE 204
#define STRDICT_SIZE 290
#define SCSTORE_SIZE 114
#define STTABLE_SIZE 96
#define SCQUERY_SIZE 444

typedef struct BMcontext { BYTE bytes[BMCONTEXT_SIZE]; } BMcontext;
typedef struct StrDict { BYTE bytes[STRDICT_SIZE]; } StrDict;
typedef struct SCstore { BYTE bytes[SCSTORE_SIZE]; } SCstore;
typedef struct STtable { BYTE bytes[STTABLE_SIZE]; } STtable;
typedef struct SCquery { BYTE bytes[SCQUERY_SIZE]; } SCquery;

// BMcontext fields.
#define BM_POINTER_COUNT_OFFSET 0      // u16, set by BMinit
#define BM_SWAP_FILE_OFFSET 16         // BMswapFile*, installed by the fileSet callback
#define BM_SLOT_TABLE_OFFSET 78        // void**: entry s is the buffer pinned in slot s, or 0
#define BM_SWAP_LIMIT_OFFSET 90        // u16, caller, before BMinit (at most 32767)
#define BM_INITIAL_BUFFERS_OFFSET 98   // u16, caller, before BMinit
#define BM_MAX_BUFFERS_OFFSET 100      // u16, caller, before BMinit
#define BM_SAVED_MAX_BUFFERS_OFFSET 102 // u16, caller, before BMinit
#define BM_SWAP_READS_OFFSET 166       // u16 counter
#define BM_SWAP_WRITES_OFFSET 168      // u16 counter
#define BM_SIXTEEN_OFFSET 170          // u16, set to 16 by BMinit
#define BM_ERROR_EXIT_OFFSET 172       // 32 bytes: the error exit
#define BM_PAGE_SIZE 4096

// StrDict: an SCstore at 0, the token table at 114 (152 bytes), then this flag.
#define SD_INVALID_OFFSET 266          // i16, set to 1 by SDvalidate when a string is missing

// SCquery fields.
#define SCQ_TEXT_OFFSET 0              // const rstring*: the query text
#define SCQ_FLAGS_OFFSET 442           // byte: SCQ_EXACT, set by the caller
#define SCQ_EXACT 0x01                 // no case folding

// ---- The error exit ------------------------------------------------------------
// When the swap file is exhausted (or the store meets a state it cannot go on
// from) the library jumps to the caller's jmp_buf with value 1; the context is
// unusable afterwards. An exit that was never armed ends the process with a message.
#define BM_ERROR_EXIT_ARMED 0x4D524141u  // "AARM"

static inline void BMarmErrorExit(BMcontext* bm, jmp_buf* exit)
{
    DWORD mark = BM_ERROR_EXIT_ARMED;
    memcpy(bm->bytes + BM_ERROR_EXIT_OFFSET, &mark, sizeof mark);
    memcpy(bm->bytes + BM_ERROR_EXIT_OFFSET + 8, &exit, sizeof exit);
}
// BM_ARM_ERROR_EXIT(bm, jb): use after `if (setjmp(jb)) { ... }`.
#define BM_ARM_ERROR_EXIT(bm, jb) BMarmErrorExit((bm), &(jb))

// ---- Field helpers for the caller ---------------------------------------------
static inline WORD BMfieldWord(const BMcontext* bm, int offset)
{
    return (WORD)(bm->bytes[offset] | bm->bytes[offset + 1] << 8);
}
static inline void BMsetFieldWord(BMcontext* bm, int offset, WORD value)
{
    bm->bytes[offset] = (BYTE)value;
    bm->bytes[offset + 1] = (BYTE)(value >> 8);
}
static inline void* BMslotAddress(const BMcontext* bm, int slot)
{
    void** table;
    memcpy(&table, bm->bytes + BM_SLOT_TABLE_OFFSET, sizeof table);
    return table ? table[slot] : 0;
}

// ---- Counted strings -------------------------------------------------------------
// rstring: i16 attribute, u16 length, then length bytes without a terminator.
// Attribute 1 marks the empty string of token 0.
typedef struct rstring rstring;
#define RSTRING_HEADER 4
#define RSTRING_MAX 65535
static inline SHORT RstringAttribute(const rstring* r)
{
    const BYTE* b = (const BYTE*)r;
    return (SHORT)(b[0] | b[1] << 8);
}
static inline WORD RstringLength(const rstring* r)
{
    const BYTE* b = (const BYTE*)r;
    return (WORD)(b[2] | b[3] << 8);
}
static inline const char* RstringText(const rstring* r) { return (const char*)r + RSTRING_HEADER; }

// ---- Tokens ------------------------------------------------------------------------
// Kind in the top byte, a 24-bit value below.
enum SDkind {
    SDKIND_STRING = 0,
    SDKIND_UNIGRAM = 1,
    SDKIND_BIGRAM = 2,
    SDKIND_TRIGRAM = 3,
    SDKIND_WORD = 4,
    SDKIND_WORDLIST = 5,
    SDKIND_RESULT = 6,
    SDKIND_TEXTLIST = 7,
    SDKIND_SERIAL = 8,
};
#define SD_TOKEN(kind, value) ((DWORD)(kind) << 24 | ((DWORD)(value) & 0xFFFFFF))

// ---- Callbacks -----------------------------------------------------------------------
typedef void* (WINAPI* BMallocFn)(DWORD size, void* ctx);
typedef void (WINAPI* BMfreeFn)(void* ptr, void* ctx);
// Writes {buffer address, 0}, or {?, 1} on failure; the buffer has 4096 bytes.
typedef void (WINAPI* BMallocBufferFn)(UINT_PTR out[2], void* ctx);
typedef void (WINAPI* BMfileFn)(BMcontext* bm, void* ctx);
typedef void (WINAPI* BMownerFn)(void* ownerCtx, WORD page);
typedef int (WINAPI* STvisitFn)(BYTE* entry, void* ctx);

// The swap file a fileSet callback installs at BM_SWAP_FILE_OFFSET (from the
// context's alloc, 168 bytes). Page p lies at offset p x 4096. err: 0 or 1; a
// transfer shorter than n is a failure.
typedef struct BMswapFile BMswapFile;
struct BMswapFile {
    void (WINAPI* read)(BMswapFile* file, void* buffer, DWORD n, int* err);
    void (WINAPI* seek)(BMswapFile* file, DWORD offset, int* err);
    void (WINAPI* write)(BMswapFile* file, const void* buffer, DWORD n, int* err);
    void (WINAPI* close)(BMswapFile* file, int* err);
    char* name;
    INT_PTR handle;
};
#define BM_SWAP_FILE_SIZE 168

// ---- Exports (ordinal: name) -----------------------------------------------------------
// Library entry
/*  1 */ RECSTORE_API int WINAPI WEP(int code);

// Memory and set-up
/* 41 */ RECSTORE_API void* WINAPI ztMemAlloc(DWORD size, void* ctx);
/* 42 */ RECSTORE_API void WINAPI ztMemFree(void* ptr, void* ctx);
/* 56 */ RECSTORE_API BMcontext* WINAPI BMWinSetup(WORD maxBuffers, WORD swapPages);
/* 57 */ RECSTORE_API BMcontext* WINAPI BMWinDebugSetup(WORD bufferCount);
/* 61 */ RECSTORE_API WORD WINAPI BMFreezeBufferCount(BMcontext* bm);
/* 62 */ RECSTORE_API void WINAPI BMThawBufferCount(BMcontext* bm);
/* 13 */ RECSTORE_API StrDict* WINAPI SDWinSetup(BMcontext* bm);
/* 58 */ RECSTORE_API SCstore* WINAPI SCWinSetup(BMcontext* bm);

// String conversions
/* 52 */ RECSTORE_API rstring* WINAPI cstringToRstring(const char* cstring, SHORT attribute);
/* 55 */ RECSTORE_API void WINAPI cstringToRstringInPlace(const char* cstring, SHORT attribute, rstring* buffer);
/* 53 */ RECSTORE_API char* WINAPI rstringToCstring(const rstring* r);
/* 54 */ RECSTORE_API void WINAPI rstringToCstringInPlace(const rstring* r, char* buffer);
/* 18 */ RECSTORE_API void WINAPI stringToRstringInPlace(WORD length, const char* bytes, SHORT attribute, rstring* buffer);

// Buffer manager
/* 21 */ RECSTORE_API int WINAPI BMinit(BMcontext* bm, BMallocFn alloc, BMfreeFn free, BMallocBufferFn allocBuffer,
                           void* ctx, BMfileFn fileSet, BMfreeFn freeBuffer, WORD pointerCount);
/* 22 */ RECSTORE_API void WINAPI BMuninit(BMcontext* bm, BMfileFn fileUnset);
/* 23 */ RECSTORE_API void WINAPI BMabandonBlock(BMcontext* bm, DWORD blockKey);
/* 24 */ RECSTORE_API void WINAPI BMmarkBufferDirty(BMcontext* bm, WORD slot);
/* 25 */ RECSTORE_API void WINAPI BMreleasePointer(BMcontext* bm, WORD slot);
/* 26 */ RECSTORE_API void WINAPI BMsetPointerTo(BMcontext* bm, WORD slot, DWORD blockKey);
/* 27 */ RECSTORE_API WORD WINAPI BMgetID(BMcontext* bm);
/* 28 */ RECSTORE_API void WINAPI BMFileSet(BMcontext* bm, void* ctx);
/* 29 */ RECSTORE_API void WINAPI BMFileUnset(BMcontext* bm, void* ctx);
/* 30 */ RECSTORE_API void WINAPI BMsetPointerToPointer(BMcontext* bm, WORD slot, WORD fromSlot);
/* 83 */ RECSTORE_API void WINAPI BMregisterCallback(BMcontext* bm, WORD id, void* ctx, BMownerFn fn);
/* 84 */ RECSTORE_API void WINAPI BMmarkAbandonable(BMcontext* bm, DWORD blockKey);
/* 85 */ RECSTORE_API void WINAPI BMreleaseID(BMcontext* bm, WORD id);

// String heap and dictionary file
/* 59 */ RECSTORE_API void WINAPI SCabandonBlock(SCstore* store, WORD page);
/* 51 */ RECSTORE_API void WINAPI SCUnsetFile(SCstore* store);
/* 12 */ RECSTORE_API void WINAPI SDSetFile(StrDict* sd, HANDLE file, DWORD ignored);
/* 15 */ RECSTORE_API void WINAPI SDSetOutFile(StrDict* sd, HANDLE file);
/* 16 */ RECSTORE_API void WINAPI SDUnsetFile(StrDict* sd);
/*  7 */ RECSTORE_API void WINAPI loadStrDict(StrDict* sd, DWORD* out);
/*  8 */ RECSTORE_API void WINAPI storeStrDict(StrDict* sd, DWORD* out);
/* 14 */ RECSTORE_API void WINAPI SDStoreAs(StrDict* sd, DWORD* out);

// Symbol table: values are 12 bytes; out records are a u32 flag and 12 bytes.
/* 92 */ RECSTORE_API void WINAPI STinit(STtable* st, BMcontext* bm);
/* 96 */ RECSTORE_API void WINAPI STuninit(STtable* st);
/* 93 */ RECSTORE_API void WINAPI STinsert(STtable* st, DWORD key, const BYTE* value, BYTE* out);
/* 91 */ RECSTORE_API void WINAPI STfind(STtable* st, DWORD key, BYTE* out);
/* 97 */ RECSTORE_API void WINAPI STupdate(STtable* st, DWORD key, const BYTE* value, BYTE* out);
/* 99 */ RECSTORE_API void WINAPI STforEach(STtable* st, STvisitFn fn, void* ctx);
/* 94 */ RECSTORE_API void WINAPI STload(STtable* st, DWORD* out);
/* 95 */ RECSTORE_API void WINAPI STstore(STtable* st, DWORD* out);
/* 98 */ RECSTORE_API void WINAPI STUnsetFile(STtable* st);

// Dictionary
/*  9 */ RECSTORE_API void WINAPI initStrDict(StrDict* sd, BMcontext* bm, BMallocFn alloc, BMfreeFn free, void* ctx, DWORD* out);
/* 10 */ RECSTORE_API void WINAPI uninitStrDict(StrDict* sd, DWORD* out);
/* 82 */ RECSTORE_API void WINAPI SDvalidate(StrDict* sd);
/*  2 */ RECSTORE_API void WINAPI String2Token(StrDict* sd, const rstring* r, DWORD out[2]);
/* 74 */ RECSTORE_API void WINAPI SDinsertString(StrDict* sd, const rstring* r, DWORD out[2]);
/* 75 */ RECSTORE_API void WINAPI SDremoveString(StrDict* sd, DWORD token, DWORD* out);
/* 11 */ RECSTORE_API void WINAPI DeleteString(StrDict* sd, DWORD token, DWORD* out);
/*  3 */ RECSTORE_API void WINAPI SizeOfString(StrDict* sd, DWORD token, DWORD out[2]);
/*  4 */ RECSTORE_API void WINAPI Token2String(StrDict* sd, DWORD token, rstring* buffer, DWORD* out);
/*  5 */ RECSTORE_API void WINAPI cmpToken2String(StrDict* sd, DWORD token, const rstring* r, LONG out[2]);
/*  6 */ RECSTORE_API void WINAPI cmpToken2Token(StrDict* sd, DWORD token1, DWORD token2, LONG out[2]);
/* 17 */ RECSTORE_API int WINAPI SDregisterString(StrDict* sd, const rstring* r, DWORD textToken);
/* 71 */ RECSTORE_API int WINAPI SDenterTokenAndHandle(StrDict* sd, DWORD key, DWORD handle, WORD length);
/* 72 */ RECSTORE_API int WINAPI SDhCache(StrDict* sd, DWORD key, DWORD* handle);
/* 76 */ RECSTORE_API int WINAPI SDupdateHCache(StrDict* sd, DWORD key, DWORD* handle);
/* 80 */ RECSTORE_API int WINAPI SDuserData(StrDict* sd, DWORD key, SHORT* data);
/* 77 */ RECSTORE_API int WINAPI SDupdateUserData(StrDict* sd, DWORD key, SHORT* data);
/* 81 */ RECSTORE_API int WINAPI SDzString(StrDict* sd, DWORD key, WORD* length);
/* 78 */ RECSTORE_API int WINAPI SDupdateZString(StrDict* sd, DWORD key, WORD* length);
/* 79 */ RECSTORE_API int WINAPI SDuseCount(StrDict* sd, DWORD key, SHORT* count);
/* 73 */ RECSTORE_API int WINAPI SDincUseCount(StrDict* sd, DWORD key, SHORT* count);
/* 70 */ RECSTORE_API int WINAPI SDdecUseCount(StrDict* sd, DWORD key, SHORT* count);

// Full-text query
/* 86 */ RECSTORE_API int WINAPI SCdoQuery(StrDict* sd, SCquery* query, StrDict* dict);
/* 87 */ RECSTORE_API int WINAPI SCsetToken(StrDict* sd, SCquery* query);
/* 88 */ RECSTORE_API LONG WINAPI SCgetToken(StrDict* sd, SCquery* query);
/* 89 */ RECSTORE_API int WINAPI SCendQuery(SCquery* query, StrDict* sd);

#ifdef __cplusplus
}
#endif
