// Deleting, moving and copying files; making and removing directories.
#include "attributes.h"
#include "share_modes.h"
#include "win_path.h"

#include <winbase.h>

#include <kernel/pending_renames.h>
#include <machine/metadata.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;
using namespace platform::kernel;
namespace machine = platform::machine;

namespace {

// Whether another open of the file forbids deleting or renaming it.
bool InUse(const fs::path& host) {
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ShareRequest r;
    r.remove = true;
    bool allowed = ShareAllows(fd, r);
    ::close(fd);
    return !allowed;
}

bool Exists(const fs::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool CopyContents(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

BOOL DeleteFile(LPCSTR fileName) {
    auto file = Resolve(fileName);
    if (!file) return FALSE;
    struct stat st {};
    if (!Exists(file->host, st)) return Fail(ENOENT, file->host);
    if (S_ISDIR(st.st_mode) || file->drive->readOnly) return FailWith(ERROR_ACCESS_DENIED);
    if (AttributesOf(*file) & FILE_ATTRIBUTE_READONLY) return FailWith(ERROR_ACCESS_DENIED);
    if (InUse(file->host)) return FailWith(ERROR_SHARING_VIOLATION);
    machine::metadata::Forget(file->host);
    if (::unlink(file->host.c_str()) != 0) return Fail(errno, file->host);
    return TRUE;
}

BOOL MoveFile(LPCSTR existing, LPCSTR newName) { return MoveFileEx(existing, newName, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags) {
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) {
        machine::Machine* m;
        try {
            m = &TheMachine();
        } catch (const std::exception&) {
            return FailWith(ERROR_PATH_NOT_FOUND);
        }
        // Windows 95 keeps no list of pending renames; its programs write WININIT.INI.
        if (!m->IsNT()) return FailWith(ERROR_CALL_NOT_IMPLEMENTED);
        auto from = existing ? FullPath(existing) : std::nullopt;
        if (!from) return FailWith(ERROR_INVALID_PARAMETER);
        pending_renames::Rename r;
        r.from = *from;
        if (newName && *newName) {
            auto to = FullPath(newName);
            if (!to) return FailWith(ERROR_INVALID_NAME);
            r.to = *to;
        }
        r.replace = flags & MOVEFILE_REPLACE_EXISTING;
        pending_renames::Append(*m, r);
        return TRUE;
    }
    if (!newName) return FailWith(ERROR_INVALID_PARAMETER);
    auto src = Resolve(existing);
    if (!src) return FALSE;
    auto dst = Resolve(newName);
    if (!dst) return FALSE;
    struct stat sst {}, dstat {};
    if (!Exists(src->host, sst)) return Fail(ENOENT, src->host);
    if (src->drive->readOnly || dst->drive->readOnly) return FailWith(ERROR_ACCESS_DENIED);
    if (!S_ISDIR(sst.st_mode) && InUse(src->host)) return FailWith(ERROR_SHARING_VIOLATION);

    fs::path target = dst->host;
    if (Exists(dst->host, dstat)) {
        if (SameFile(sst, dstat)) {
            // A new spelling of the same name: the file takes the case given.
            target = src->host.parent_path() / dst->host.filename();
            auto given = TheMachine().Text().ToUtf8(std::string(FileNamePart(dst->windows)));
            if (given) target = src->host.parent_path() / *given;
        } else {
            if (!(flags & MOVEFILE_REPLACE_EXISTING)) return FailWith(ERROR_ALREADY_EXISTS);
            if (S_ISDIR(dstat.st_mode) || S_ISDIR(sst.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
            if (AttributesOf(*dst) & FILE_ATTRIBUTE_READONLY) return FailWith(ERROR_ACCESS_DENIED);
            if (InUse(dst->host)) return FailWith(ERROR_SHARING_VIOLATION);
            machine::metadata::Forget(dst->host);
        }
    } else {
        struct stat parent {};
        if (::stat(dst->host.parent_path().c_str(), &parent) != 0 || !S_ISDIR(parent.st_mode)) {
            return FailWith(ERROR_PATH_NOT_FOUND);
        }
    }
    if (::rename(src->host.c_str(), target.c_str()) == 0) return TRUE;
    if (errno != EXDEV) return Fail(errno, target);
    if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(sst.st_mode)) return FailWith(ERROR_NOT_SAME_DEVICE);
    DWORD attributes = AttributesOf(*src);
    if (!CopyContents(src->host, target)) return FailWith(ERROR_ACCESS_DENIED);
    StoreAttributes(target, attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes);
    machine::metadata::Forget(src->host);
    ::unlink(src->host.c_str());
    return TRUE;
}

BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
    HANDLE in = CreateFile(existing, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return FALSE;
    DWORD attributes = GetFileAttributes(existing);
    if (attributes == INVALID_FILE_ATTRIBUTES) attributes = FILE_ATTRIBUTE_ARCHIVE;
    attributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL);
    // The copy may be read-only; its own handle still writes it.
    HANDLE out = CreateFile(newName, GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS,
                            attributes, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        CloseHandle(in);
        return FailWith(err);
    }
    char buffer[65536];
    BOOL ok = TRUE;
    for (;;) {
        DWORD read = 0, written = 0;
        if (!ReadFile(in, buffer, sizeof buffer, &read, nullptr)) {
            ok = FALSE;
            break;
        }
        if (read == 0) break;
        if (!WriteFile(out, buffer, read, &written, nullptr) || written != read) {
            ok = FALSE;
            break;
        }
    }
    DWORD err = GetLastError();
    FILETIME write;
    if (ok && GetFileTime(in, nullptr, nullptr, &write)) SetFileTime(out, nullptr, nullptr, &write);
    CloseHandle(out);
    CloseHandle(in);
    if (!ok) {
        // No half copies are left behind.
        SetFileAttributes(newName, FILE_ATTRIBUTE_NORMAL);
        DeleteFile(newName);
        return FailWith(err);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
    auto dir = Resolve(pathName);
    if (!dir) return FALSE;
    struct stat st {};
    if (Exists(dir->host, st)) return FailWith(ERROR_ALREADY_EXISTS);
    if (dir->drive->readOnly) return FailWith(ERROR_ACCESS_DENIED);
    if (::mkdir(dir->host.c_str(), 0755) != 0) {
        return FailWith(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errno == EEXIST ? ERROR_ALREADY_EXISTS
                                                                                 : ErrorFromErrno(errno, dir->host));
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR pathName) {
    auto dir = Resolve(pathName);
    if (!dir) return FALSE;
    struct stat st {};
    if (!Exists(dir->host, st)) return Fail(ENOENT, dir->host);
    if (!S_ISDIR(st.st_mode)) return FailWith(ERROR_DIRECTORY);
    if (dir->drive->readOnly || dir->windows.size() <= 3) return FailWith(ERROR_ACCESS_DENIED);
    if (AttributesOf(*dir) & FILE_ATTRIBUTE_READONLY) return FailWith(ERROR_ACCESS_DENIED);
    if (::rmdir(dir->host.c_str()) != 0) {
        return FailWith(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
    }
    return TRUE;
}
