// The buffer manager's exports: thin checks of the context and the slot, then
// the manager; failures that cannot be returned leave through the error exit.
#include "buffer_manager.h"
#include "error_exit.h"

#include <recstore.h>

using namespace platform::recstore;

extern "C" {

int WINAPI BMinit(BMcontext* bm, BMallocFn alloc, BMfreeFn free, BMallocBufferFn allocBuffer, void* ctx,
                  BMfileFn fileSet, BMfreeFn freeBuffer, WORD pointerCount)
{
    return Exported(bm, [&] {
        return BufferManager::Init(bm, alloc, free, allocBuffer, ctx, fileSet, freeBuffer, pointerCount);
    });
}

void WINAPI BMuninit(BMcontext* bm, BMfileFn fileUnset)
{
    if (BufferManager* m = BufferManager::Of(bm))
        m->Uninit(fileUnset);
}

void WINAPI BMabandonBlock(BMcontext* bm, DWORD blockKey)
{
    if (BufferManager* m = BufferManager::Of(bm))
        Exported(bm, [&] { m->Abandon(blockKey); });
}

void WINAPI BMmarkBufferDirty(BMcontext* bm, WORD slot)
{
    if (BufferManager* m = BufferManager::Of(bm))
        m->MarkDirty(slot);
}

void WINAPI BMreleasePointer(BMcontext* bm, WORD slot)
{
    if (BufferManager* m = BufferManager::Of(bm))
        m->Release(slot);
}

void WINAPI BMsetPointerTo(BMcontext* bm, WORD slot, DWORD blockKey)
{
    BufferManager* m = BufferManager::Of(bm);
    if (m && m->ValidSlot(slot))
        Exported(bm, [&] { m->Pin(slot, blockKey); });
}

void WINAPI BMsetPointerToPointer(BMcontext* bm, WORD slot, WORD fromSlot)
{
    BufferManager* m = BufferManager::Of(bm);
    if (m && m->ValidSlot(slot) && m->ValidSlot(fromSlot))
        Exported(bm, [&] { m->PinFrom(slot, fromSlot); });
}

WORD WINAPI BMgetID(BMcontext* bm)
{
    BufferManager* m = BufferManager::Of(bm);
    if (!m)
        return 0;
    return Exported(bm, [&] { return m->GetId(); });
}

void WINAPI BMreleaseID(BMcontext* bm, WORD id)
{
    if (BufferManager* m = BufferManager::Of(bm))
        Exported(bm, [&] { m->ReleaseId(id); });
}

void WINAPI BMregisterCallback(BMcontext* bm, WORD id, void* ctx, BMownerFn fn)
{
    if (BufferManager* m = BufferManager::Of(bm))
        m->RegisterOwner(id, ctx, fn);
}

void WINAPI BMmarkAbandonable(BMcontext* bm, DWORD blockKey)
{
    if (BufferManager* m = BufferManager::Of(bm))
        m->MarkAbandonable(blockKey);
}

WORD WINAPI BMFreezeBufferCount(BMcontext* bm)
{
    BufferManager* m = BufferManager::Of(bm);
    if (!m)
        return 0;
    return Exported(bm, [&] { return m->Freeze(); });
}

void WINAPI BMThawBufferCount(BMcontext* bm)
{
    if (BufferManager* m = BufferManager::Of(bm))
        m->Thaw();
}

}  // extern "C"
