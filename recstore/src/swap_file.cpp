// The default swap file: a private temporary file, made so that nothing else
// can have it open or planted in its place (exclusive create, mode 0600, no
// link followed) and unlinked at once, so that it disappears with the process
// however the process ends.
#include "buffer_manager.h"
#include "bytes.h"
#include "error_exit.h"

#include <recstore.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::recstore {

namespace {

int Descriptor(BMswapFile* file) { return static_cast<int>(file->handle); }

void WINAPI SwapRead(BMswapFile* file, void* buffer, DWORD n, int* err)
{
    auto* p = static_cast<uint8_t*>(buffer);
    size_t left = n & 0xFFFF;
    while (left > 0) {
        ssize_t got = ::read(Descriptor(file), p, left);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            *err = 1;
            return;
        }
        p += got;
        left -= static_cast<size_t>(got);
    }
    *err = 0;
}

void WINAPI SwapWrite(BMswapFile* file, const void* buffer, DWORD n, int* err)
{
    auto* p = static_cast<const uint8_t*>(buffer);
    size_t left = n & 0xFFFF;
    while (left > 0) {
        ssize_t put = ::write(Descriptor(file), p, left);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            *err = 1;
            return;
        }
        p += put;
        left -= static_cast<size_t>(put);
    }
    *err = 0;
}

void WINAPI SwapSeek(BMswapFile* file, DWORD offset, int* err)
{
    *err = ::lseek(Descriptor(file), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset) ? 0 : 1;
}

void WINAPI SwapClose(BMswapFile* file, int* err)
{
    *err = file->handle >= 0 && ::close(Descriptor(file)) == 0 ? 0 : 1;
    file->handle = -1;
}

std::string TemporaryDirectory()
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = dir && *dir ? dir : "/tmp";
    if (path.size() > MAX_PATH)
        path = "/tmp";
    return path;
}

}  // namespace

// Creates the swap file; gives its descriptor (or -1) and its name.
int CreateSwapFile(std::string& name)
{
    std::string templ = TemporaryDirectory() + "/SDXXXXXX.TMP";
    std::string buffer = templ;
    // mkstemps creates with O_CREAT | O_EXCL and mode 0600: an existing name,
    // a planted symbolic link included, is never opened.
    int fd = ::mkstemps(buffer.data(), 4);
    if (fd < 0) {
        name.clear();
        return -1;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::unlink(buffer.c_str());
    name = buffer;
    return fd;
}

}  // namespace platform::recstore

using namespace platform::recstore;

extern "C" void WINAPI BMFileSet(BMcontext* bm, void* ctx)
{
    BufferManager* m = BufferManager::Of(bm);
    if (!m)
        return;
    auto* file = static_cast<BMswapFile*>(m->Alloc()(BM_SWAP_FILE_SIZE, ctx));
    if (!file)
        return;
    std::memset(file, 0, BM_SWAP_FILE_SIZE);
    std::string name;
    file->handle = CreateSwapFile(name);
    file->name = static_cast<char*>(m->Alloc()(static_cast<DWORD>(name.size() + 1), ctx));
    if (file->name)
        std::memcpy(file->name, name.c_str(), name.size() + 1);
    file->read = SwapRead;
    file->seek = SwapSeek;
    file->write = SwapWrite;
    file->close = SwapClose;
    SetStateAt(bm->bytes, BM_SWAP_FILE_OFFSET, file);
}

extern "C" void WINAPI BMFileUnset(BMcontext* bm, void* ctx)
{
    BufferManager* m = BufferManager::Of(bm);
    auto* file = StateAt<BMswapFile>(bm->bytes, BM_SWAP_FILE_OFFSET);
    if (!m || !file)
        return;
    int err = 0;
    file->close(file, &err);
    if (file->name)
        m->Free()(file->name, ctx);
    m->Free()(file, ctx);
    SetStateAt<BMswapFile>(bm->bytes, BM_SWAP_FILE_OFFSET, nullptr);
}
