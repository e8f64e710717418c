#include "memory.h"

#include "buffer_manager.h"
#include "record_state.h"

#include <recstore.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::recstore {

namespace {

// 16 bytes in front of every block keep what is needed to free it and keep the
// block itself aligned for any use.
constexpr size_t kHeader = 16;
constexpr uint32_t kHeapMark = 0x48454150;  // "HEAP"
constexpr uint32_t kPoolMark = 0x504F4F4C;  // "POOL"

struct EmergencyPool {
    uint8_t* base = nullptr;
    size_t cursor = 0;
};
EmergencyPool pool;
std::mutex poolLock;

void* Mark(uint8_t* block, uint32_t mark, size_t size)
{
    base::StoreU32(block, mark);
    base::StoreU32(block + 4, static_cast<uint32_t>(size));
    return block + kHeader;
}

}  // namespace

void* AllocateFromPool(size_t size)
{
    std::lock_guard<std::mutex> lock(poolLock);
    if (!pool.base || size > kEmergencyPoolSize || pool.cursor + size + kHeader > kEmergencyPoolSize)
        return nullptr;
    uint8_t* block = pool.base + pool.cursor;
    pool.cursor += (size + kHeader + 15) / 16 * 16;
    std::memset(block, 0, size + kHeader);
    return Mark(block, kPoolMark, size);
}

void* Allocate(size_t size, bool mayUsePool)
{
    if (size > SIZE_MAX - kHeader)
        return nullptr;
    auto* block = static_cast<uint8_t*>(std::calloc(1, size + kHeader));
    if (block)
        return Mark(block, kHeapMark, size);
    return mayUsePool ? AllocateFromPool(size) : nullptr;
}

void Release(void* p)
{
    if (!p)
        return;
    uint8_t* block = static_cast<uint8_t*>(p) - kHeader;
    // Pool blocks are never given back: the pool only grows towards its end.
    if (base::LoadU32(block) == kHeapMark) {
        base::StoreU32(block, 0);
        std::free(block);
    }
}

bool ReserveEmergencyPool()
{
    std::lock_guard<std::mutex> lock(poolLock);
    if (!pool.base)
        pool.base = static_cast<uint8_t*>(std::calloc(1, kEmergencyPoolSize));
    return pool.base != nullptr;
}

size_t EmergencyPoolUsed()
{
    std::lock_guard<std::mutex> lock(poolLock);
    return pool.base ? pool.cursor : 0;
}

}  // namespace platform::recstore

using namespace platform::recstore;
namespace base = platform::base;

namespace {

void WINAPI AllocateBuffer(UINT_PTR out[2], void* ctx)
{
    void* buffer = Allocate(kPageSize, false);
    out[0] = reinterpret_cast<UINT_PTR>(buffer);
    out[1] = buffer ? 0 : 1;
}

void PutWord(BMcontext* bm, int offset, uint16_t value) { base::StoreU16(bm->bytes + offset, value); }

BMcontext* NewContext(uint16_t initial, uint16_t maximum, uint16_t swapPages)
{
    auto* bm = static_cast<BMcontext*>(ztMemAlloc(BMCONTEXT_SIZE, nullptr));
    if (!bm)
        return nullptr;
    PutWord(bm, BM_INITIAL_BUFFERS_OFFSET, initial);
    PutWord(bm, BM_MAX_BUFFERS_OFFSET, maximum);
    PutWord(bm, BM_SAVED_MAX_BUFFERS_OFFSET, maximum);
    PutWord(bm, BM_SWAP_LIMIT_OFFSET, swapPages);
    return bm;
}

}  // namespace

extern "C" {

void* WINAPI ztMemAlloc(DWORD size, void* ctx) { return Allocate(size, true); }

void WINAPI ztMemFree(void* ptr, void* ctx) { Release(ptr); }

BMcontext* WINAPI BMWinSetup(WORD maxBuffers, WORD swapPages)
{
    constexpr uint16_t kInitial = 20;
    // A maximum below the initial count could never be met: it means "no more".
    uint16_t maximum = maxBuffers < kInitial ? kInitial : maxBuffers;
    BMcontext* bm = NewContext(kInitial, maximum, swapPages);
    if (!bm)
        return nullptr;
    if (BMinit(bm, ztMemAlloc, ztMemFree, AllocateBuffer, nullptr, BMFileSet, ztMemFree, kSlotsNeeded) != 0) {
        ztMemFree(bm, nullptr);
        return nullptr;
    }
    ReserveEmergencyPool();
    return bm;
}

BMcontext* WINAPI BMWinDebugSetup(WORD bufferCount)
{
    BMcontext* bm = NewContext(bufferCount, bufferCount, 2000);
    if (!bm)
        return nullptr;
    if (BMinit(bm, ztMemAlloc, ztMemFree, AllocateBuffer, nullptr, BMFileSet, ztMemFree, kSlotsNeeded) != 0) {
        ztMemFree(bm, nullptr);
        return nullptr;
    }
    return bm;
}

rstring* WINAPI cstringToRstring(const char* cstring, SHORT attribute)
{
    size_t length = cstring ? std::strlen(cstring) : 0;
    if (length > RSTRING_MAX)
        return nullptr;
    auto* r = static_cast<rstring*>(ztMemAlloc(static_cast<DWORD>(length + RSTRING_HEADER), nullptr));
    if (r)
        stringToRstringInPlace(static_cast<WORD>(length), cstring, attribute, r);
    return r;
}

void WINAPI cstringToRstringInPlace(const char* cstring, SHORT attribute, rstring* buffer)
{
    size_t length = cstring ? std::strlen(cstring) : 0;
    // The length field holds at most 65535; never copy more than it says.
    if (length > RSTRING_MAX)
        length = RSTRING_MAX;
    stringToRstringInPlace(static_cast<WORD>(length), cstring, attribute, buffer);
}

void WINAPI stringToRstringInPlace(WORD length, const char* bytes, SHORT attribute, rstring* buffer)
{
    auto* b = reinterpret_cast<uint8_t*>(buffer);
    base::StoreU16(b, static_cast<uint16_t>(attribute));
    base::StoreU16(b + 2, length);
    if (length)
        std::memcpy(b + RSTRING_HEADER, bytes, length);
}

char* WINAPI rstringToCstring(const rstring* r)
{
    size_t length = RstringLength(r);
    auto* c = static_cast<char*>(ztMemAlloc(static_cast<DWORD>(length + 1), nullptr));
    if (c)
        rstringToCstringInPlace(r, c);
    return c;
}

void WINAPI rstringToCstringInPlace(const rstring* r, char* buffer)
{
    size_t length = RstringLength(r);
    std::memcpy(buffer, RstringText(r), length);
    buffer[length] = 0;
}

int WINAPI WEP(int code) { return 1; }

}  // extern "C"
