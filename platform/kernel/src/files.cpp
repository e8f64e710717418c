// CreateFile and the functions on an open file.
#include "attributes.h"
#include "file_object.h"
#include "file_time.h"
#include "share_modes.h"
#include "win_path.h"

#include <winbase.h>

#include <machine/metadata.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace platform::kernel;
namespace machine = platform::machine;

namespace platform::kernel {

namespace {

// Windows runs any file that holds a program image; the host runs only files
// with an execute bit. A program written through the layer (a setup unpacking
// one) gets the bit when it is closed, so that the host's shell starts it too.
void MarkProgramImageRunnable(int fd) {
    char magic[4] = {};
    struct stat st {};
    if (::pread(fd, magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic) ||
        std::memcmp(magic, "\x7F" "ELF", 4) != 0 || ::fstat(fd, &st) != 0)
        return;
    mode_t runnable = st.st_mode | ((st.st_mode & 0444) >> 2);
    if (runnable != st.st_mode) ::fchmod(fd, runnable & 07777);
}

}  // namespace

FileObject::~FileObject() {
    if (fd_ >= 0 && wrote && !deleteOnClose_) MarkProgramImageRunnable(fd_);
    if (fd_ >= 0) ::close(fd_);
    if (deleteOnClose_) {
        machine::metadata::Forget(host_);
        ::unlink(host_.c_str());
    }
}

}  // namespace platform::kernel

namespace {

constexpr DWORD kFileReadData = 0x0001, kFileWriteData = 0x0002, kFileAppendData = 0x0004;
constexpr DWORD kAttributeFlags = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

// On ext4 a write takes its blocks one by one on the way (each reserved,
// counted and noted as delayed); blocks reserved for the whole of a large
// write in one call first cost a quarter as much. Exactly the bytes about to
// be written are reserved, and the file's size is the write's to change: a
// reservation that fails (no room, another file system) leaves the write as
// it would have been.
constexpr DWORD kReserveAtLeast = 262144;

void ReserveBlocks(FileObject& f, DWORD n) {
    if (!f.reserveBlocks) {
        struct statfs fs {};
        f.reserveBlocks = ::fstatfs(f.fd(), &fs) == 0 && fs.f_type == EXT4_SUPER_MAGIC;
    }
    if (!*f.reserveBlocks) return;
    off_t at = ::lseek(f.fd(), 0, SEEK_CUR);
    if (at >= 0 && ::fallocate(f.fd(), FALLOC_FL_KEEP_SIZE, at, n) != 0 && errno == EOPNOTSUPP) f.reserveBlocks = false;
}

std::shared_ptr<FileObject> FileOf(HANDLE h) {
    auto f = Find<FileObject>(h);
    if (!f) SetLastError(ERROR_INVALID_HANDLE);
    return f;
}

}  // namespace

HANDLE CreateFile(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                  DWORD flagsAndAttributes, HANDLE) {
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto file = Resolve(fileName);
    if (!file) return INVALID_HANDLE_VALUE;
    bool wantRead = access & (GENERIC_READ | GENERIC_ALL | GENERIC_EXECUTE | kFileReadData);
    bool wantWrite = access & (GENERIC_WRITE | GENERIC_ALL | kFileWriteData | kFileAppendData);
    bool deleteOnClose = flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE;
    bool wantDelete = (access & DELETE) || deleteOnClose;

    struct stat st {};
    bool exists = ::stat(file->host.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode) && !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)) {
        SetLastError(ErrorFromErrno(ENOENT, file->host));
        return INVALID_HANDLE_VALUE;
    }
    if (exists && disposition == CREATE_NEW) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    bool creating = !exists;
    bool truncating = exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    if (file->drive->readOnly && (wantWrite || creating || truncating || wantDelete)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (exists && (AttributesOf(*file, st.st_mode) & FILE_ATTRIBUTE_READONLY) && (wantWrite || truncating || wantDelete)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }

    int oflags = O_CLOEXEC | (wantWrite ? O_RDWR : O_RDONLY);
    if (creating) oflags |= O_CREAT | O_EXCL;
    if (exists && S_ISDIR(st.st_mode)) oflags = O_CLOEXEC | O_RDONLY | O_DIRECTORY;
    int fd = ::open(file->host.c_str(), oflags, 0644);
    if (fd < 0) {
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno, file->host));
        return INVALID_HANDLE_VALUE;
    }
    if (wantRead || wantWrite || wantDelete) {
        ShareRequest request;
        request.read = wantRead;
        request.write = wantWrite;
        request.remove = wantDelete;
        request.shareRead = shareMode & FILE_SHARE_READ;
        request.shareWrite = shareMode & FILE_SHARE_WRITE;
        request.shareRemove = shareMode & FILE_SHARE_DELETE;
        if (!AcquireShare(fd, request)) {
            ::close(fd);
            SetLastError(ERROR_SHARING_VIOLATION);
            return INVALID_HANDLE_VALUE;
        }
    }
    if (truncating && ::ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        SetLastError(ErrorFromErrno(err, file->host));
        return INVALID_HANDLE_VALUE;
    }
    // A created or replaced file takes the attributes asked for, and the
    // archive bit, as on Windows.
    if (creating || disposition == CREATE_ALWAYS) {
        StoreAttributes(file->host, (flagsAndAttributes & kAttributeFlags) | FILE_ATTRIBUTE_ARCHIVE);
    }
    HANDLE h = AddHandle(std::make_shared<FileObject>(fd, file->host, file->windows, wantRead, wantWrite,
                                                      deleteOnClose));
    SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
    return h;
}

BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
    if (read) *read = 0;
    auto f = FileOf(h);
    if (!f) return FALSE;
    if (!f->canRead()) return FailWith(ERROR_ACCESS_DENIED);
    DWORD done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < toRead) {
        ssize_t n = ::read(f->fd(), p + done, toRead - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno == EISDIR ? EACCES : errno);
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
    if (written) *written = 0;
    auto f = FileOf(h);
    if (!f) return FALSE;
    if (!f->canWrite()) return FailWith(ERROR_ACCESS_DENIED);
    if (!f->limitDrive) f->limitDrive = LimitingDrive(f->host(), f->windows().empty() ? 0 : f->windows()[0]);
    if (toWrite > 0 && *f->limitDrive != 0) {
        struct stat st {};
        off_t at = ::lseek(f->fd(), 0, SEEK_CUR);
        if (at >= 0 && ::fstat(f->fd(), &st) == 0 &&
            !RoomToGrow(*f->limitDrive, static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(at) + toWrite))
            return FailWith(ERROR_DISK_FULL);
    }
    if (toWrite >= kReserveAtLeast) ReserveBlocks(*f, toWrite);
    DWORD done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < toWrite) {
        ssize_t n = ::write(f->fd(), p + done, toWrite - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (written) *written = done;
            f->wrote |= done > 0;
            return Fail(errno);
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    f->wrote |= done > 0;
    return TRUE;
}

DWORD SetFilePointer(HANDLE h, LONG distance, PLONG distanceHigh, DWORD method) {
    auto f = FileOf(h);
    if (!f) return INVALID_SET_FILE_POINTER;
    int64_t move = distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                       static_cast<uint32_t>(distance))
                                : static_cast<int64_t>(distance);
    int64_t base;
    switch (method) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = ::lseek(f->fd(), 0, SEEK_CUR); break;
    case FILE_END: {
        struct stat st {};
        if (::fstat(f->fd(), &st) != 0) {
            Fail(errno);
            return INVALID_SET_FILE_POINTER;
        }
        base = st.st_size;
        break;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + move;
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (::lseek(f->fd(), target, SEEK_SET) < 0) {
        Fail(errno);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(target >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target & 0xFFFFFFFF);
}

BOOL SetEndOfFile(HANDLE h) {
    auto f = FileOf(h);
    if (!f) return FALSE;
    if (!f->canWrite()) return FailWith(ERROR_ACCESS_DENIED);
    off_t pos = ::lseek(f->fd(), 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(f->fd(), pos) != 0) return Fail(errno);
    return TRUE;
}

DWORD GetFileSize(HANDLE h, LPDWORD sizeHigh) {
    auto f = FileOf(h);
    if (!f) return INVALID_FILE_SIZE;
    struct stat st {};
    if (::fstat(f->fd(), &st) != 0) {
        Fail(errno);
        return INVALID_FILE_SIZE;
    }
    auto size = static_cast<uint64_t>(st.st_size);
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL FlushFileBuffers(HANDLE h) {
    auto f = FileOf(h);
    if (!f) return FALSE;
    if (::fsync(f->fd()) != 0 && errno != EINVAL && errno != EBADF) return Fail(errno);
    return TRUE;
}

BOOL CloseHandle(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return TRUE;  // the current process's pseudo handle
    if (!RemoveHandle(h)) return FailWith(ERROR_INVALID_HANDLE);
    return TRUE;
}

DWORD GetFileAttributes(LPCSTR fileName) {
    auto file = Resolve(fileName);
    if (!file) return INVALID_FILE_ATTRIBUTES;
    return AttributesOf(*file);
}

BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes) {
    auto file = Resolve(fileName);
    if (!file) return FALSE;
    struct stat st {};
    if (::stat(file->host.c_str(), &st) != 0) return Fail(errno, file->host);
    if (file->drive->readOnly) return FailWith(ERROR_ACCESS_DENIED);
    if (!StoreAttributes(file->host, attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes)) {
        return FailWith(ERROR_ACCESS_DENIED);
    }
    // Clearing read-only makes a file the host kept unwritable writable again.
    if (!(attributes & FILE_ATTRIBUTE_READONLY) && !S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0) {
        ::chmod(file->host.c_str(), st.st_mode | 0200);
    }
    return TRUE;
}

BOOL GetFileTime(HANDLE h, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    auto f = FileOf(h);
    if (!f) return FALSE;
    struct statx sx {};
    if (::statx(f->fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return Fail(errno);
    if (creation) *creation = CreationOf(sx);
    if (lastAccess) *lastAccess = FromStatx(sx.stx_atime);
    if (lastWrite) *lastWrite = FromStatx(sx.stx_mtime);
    return TRUE;
}

BOOL SetFileTime(HANDLE h, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    auto f = FileOf(h);
    if (!f) return FALSE;
    if (!f->canWrite()) return FailWith(ERROR_ACCESS_DENIED);
    timespec times[2];
    times[0] = lastAccess ? ToTimespec(*lastAccess) : timespec{0, UTIME_OMIT};
    times[1] = lastWrite ? ToTimespec(*lastWrite) : timespec{0, UTIME_OMIT};
    if (::futimens(f->fd(), times) != 0) return Fail(errno);
    return TRUE;
}
