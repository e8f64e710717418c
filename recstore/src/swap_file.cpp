// The default swap file: a private temporary file, made so that nothing else
// can have it open or planted in its place (exclusive create, mode 0600, no
// link followed) and unlinked at once, so that it disappears with the process
// however the process ends.
#include "buffer_manager.h"
#include "record_state.h"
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

// The default file keeps its position behind the public fields, in the rest
// of the object: a seek costs no system call, and each transfer is one.
struct DefaultSwapFile {
    BMswapFile file;
    off_t position;
};
static_assert(sizeof(DefaultSwapFile) <= BM_SWAP_FILE_SIZE);

int Descriptor(BMswapFile* file) { return static_cast<int>(file->handle); }
off_t& Position(BMswapFile* file) { return reinterpret_cast<DefaultSwapFile*>(file)->position; }

// Moves n bytes at the file's position with step (pread or pwrite).
template <class Step>
void Transfer(BMswapFile* file, DWORD n, int* err, Step step)
{
    size_t left = n & 0xFFFF, done = 0;
    while (left > 0) {
        ssize_t moved = step(done, left, Position(file) + static_cast<off_t>(done));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            *err = 1;
            return;
        }
        done += static_cast<size_t>(moved);
        left -= static_cast<size_t>(moved);
    }
    Position(file) += static_cast<off_t>(done);
    *err = 0;
}

void WINAPI SwapRead(BMswapFile* file, void* buffer, DWORD n, int* err)
{
    auto* p = static_cast<uint8_t*>(buffer);
    Transfer(file, n, err, [&](size_t done, size_t left, off_t at) {
        return ::pread(Descriptor(file), p + done, left, at);
    });
}

void WINAPI SwapWrite(BMswapFile* file, const void* buffer, DWORD n, int* err)
{
    auto* p = static_cast<const uint8_t*>(buffer);
    Transfer(file, n, err, [&](size_t done, size_t left, off_t at) {
        return ::pwrite(Descriptor(file), p + done, left, at);
    });
}

void WINAPI SwapSeek(BMswapFile* file, DWORD offset, int* err)
{
    Position(file) = static_cast<off_t>(offset);
    *err = file->handle >= 0 ? 0 : 1;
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
