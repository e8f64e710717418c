// The caller's Windows file handle as the store's file, and the exports that
// bind it.
#include "dictionary.h"
#include "error_exit.h"
#include "page_file.h"

#include <recstore.h>
#include <winbase.h>

#include <memory>

namespace platform::recstore {

namespace {

class KernelFile final : public File {
public:
    explicit KernelFile(HANDLE handle) : handle_(handle) {}
    bool Read(uint8_t* buffer, uint32_t n) override
    {
        DWORD got = 0;
        return ReadFile(handle_, buffer, n, &got, nullptr) && got == n;
    }
    bool Write(const uint8_t* buffer, uint32_t n) override
    {
        DWORD put = 0;
        return WriteFile(handle_, buffer, n, &put, nullptr) && put == n;
    }
    bool Seek(uint32_t offset) override
    {
        // Dictionary files stay below 2 GB: 65535 heap pages and their tables.
        if (offset > 0x7FFFFFFF)
            return false;
        return SetFilePointer(handle_, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset;
    }
    bool Tell(uint32_t& offset) override
    {
        DWORD at = SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
        if (at == INVALID_SET_FILE_POINTER)
            return false;
        offset = at;
        return true;
    }

private:
    HANDLE handle_;
};

}  // namespace

}  // namespace platform::recstore

using namespace platform::recstore;

extern "C" {

void WINAPI SDSetFile(StrDict* sd, HANDLE file, DWORD ignored)
{
    Dictionary* d = Dictionary::Of(sd);
    if (!d)
        return;
    Exported(d->Context(), [&] { d->SettleWhileBound(); });
    StringHeap& heap = d->Heap();
    // Bound before the old file goes, so that what is still read from it can be.
    auto fresh = std::make_unique<KernelFile>(file);
    d->BindFiles(fresh.get(), fresh.get());
    heap.ownedOut.reset();
    heap.ownedIn = std::move(fresh);
}

void WINAPI SDSetOutFile(StrDict* sd, HANDLE file)
{
    Dictionary* d = Dictionary::Of(sd);
    if (!d)
        return;
    StringHeap& heap = d->Heap();
    heap.ownedOut = std::make_unique<KernelFile>(file);
    d->BindOut(heap.ownedOut.get());
}

}  // extern "C"
