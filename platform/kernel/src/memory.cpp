// Global and local memory. A block's handle is its address, for fixed and
// moveable blocks alike: nothing here ever moves a locked block, and
// GlobalReAlloc returns the handle to use from then on.
#include <winbase.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Block {
    SIZE_T size;
    UINT flags;
    UINT locks;
};

struct Heap {
    std::mutex mutex;
    std::map<void*, Block> blocks;
};

Heap& TheHeap() {
    static Heap* h = new Heap();
    return *h;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    void* p = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!p) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.blocks[p] = Block{bytes, flags, 0};
    return p;
}

LPVOID GlobalLock(HGLOBAL mem) {
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto it = h.blocks.find(mem);
    if (it == h.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (it->second.flags & GMEM_MOVEABLE) ++it->second.locks;
    return mem;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto it = h.blocks.find(mem);
    if (it == h.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // TRUE while the block stays locked; FALSE with no error once it is free.
    if (it->second.locks > 0) --it->second.locks;
    if (it->second.locks > 0) return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL mem) {
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto it = h.blocks.find(mem);
    if (it == h.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    if (!mem) return nullptr;
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> lock(h.mutex);
    auto it = h.blocks.find(mem);
    if (it == h.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return mem;
    }
    h.blocks.erase(it);
    std::free(mem);
    return nullptr;
}
