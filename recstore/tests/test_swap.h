// A buffer manager context over a swap file in memory, whose transfers a test
// can count and make fail.
#pragma once

#include "buffer_manager.h"
#include "record_state.h"

#include <recstore.h>

#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::recstore::test {

struct MemorySwap {
    BMswapFile file{};  // first, so the callbacks can find the rest
    std::map<uint32_t, std::vector<uint8_t>> pages;
    uint32_t position = 0;
    int reads = 0, writes = 0;
    bool failReads = false;
    int failWritesAtPage = -1;

    static MemorySwap* Of(BMswapFile* f) { return reinterpret_cast<MemorySwap*>(f); }
    static void WINAPI Read(BMswapFile* f, void* buffer, DWORD n, int* err)
    {
        MemorySwap* s = Of(f);
        auto page = s->pages.find(s->position);
        if (s->failReads || page == s->pages.end()) {
            *err = 1;
            return;
        }
        std::memcpy(buffer, page->second.data(), n);
        ++s->reads;
        *err = 0;
    }
    static void WINAPI Seek(BMswapFile* f, DWORD offset, int* err)
    {
        Of(f)->position = offset;
        *err = 0;
    }
    static void WINAPI Write(BMswapFile* f, const void* buffer, DWORD n, int* err)
    {
        MemorySwap* s = Of(f);
        if (s->failWritesAtPage >= 0 && s->position == static_cast<uint32_t>(s->failWritesAtPage) * 4096) {
            *err = 1;
            return;
        }
        auto* b = static_cast<const uint8_t*>(buffer);
        s->pages[s->position].assign(b, b + n);
        ++s->writes;
        *err = 0;
    }
    static void WINAPI Close(BMswapFile*, int* err) { *err = 0; }
};

inline void* WINAPI TestAlloc(DWORD size, void*) { return ztMemAlloc(size, nullptr); }
inline void WINAPI TestFree(void* p, void*) { ztMemFree(p, nullptr); }
inline void WINAPI TestAllocBuffer(UINT_PTR out[2], void*)
{
    out[0] = reinterpret_cast<UINT_PTR>(ztMemAlloc(4096, nullptr));
    out[1] = out[0] ? 0 : 1;
}
inline void WINAPI InstallMemorySwap(BMcontext* bm, void* ctx)
{
    auto* swap = static_cast<MemorySwap*>(ctx);
    swap->file.read = MemorySwap::Read;
    swap->file.seek = MemorySwap::Seek;
    swap->file.write = MemorySwap::Write;
    swap->file.close = MemorySwap::Close;
    SetStateAt(bm->bytes, BM_SWAP_FILE_OFFSET, &swap->file);
}

struct TestContext {
    BMcontext context{};
    BMcontext* bm = &context;
    MemorySwap swap;
    bool live = false;

    TestContext(uint16_t initial, uint16_t maximum, uint16_t swapPages, bool init = true)
    {
        BMsetFieldWord(bm, BM_INITIAL_BUFFERS_OFFSET, initial);
        BMsetFieldWord(bm, BM_MAX_BUFFERS_OFFSET, maximum);
        BMsetFieldWord(bm, BM_SAVED_MAX_BUFFERS_OFFSET, maximum);
        BMsetFieldWord(bm, BM_SWAP_LIMIT_OFFSET, swapPages);
        if (init)
            Init();
    }
    int Init()
    {
        int result = BMinit(bm, TestAlloc, TestFree, TestAllocBuffer, &swap, InstallMemorySwap, TestFree, 20);
        live = result == 0;
        return result;
    }
    ~TestContext()
    {
        if (live)
            BMuninit(bm, nullptr);
    }
    uint8_t* Pin(uint16_t slot, uint32_t key)
    {
        BMsetPointerTo(bm, slot, key);
        return static_cast<uint8_t*>(BMslotAddress(bm, slot));
    }
};

}  // namespace platform::recstore::test
