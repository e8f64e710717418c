#include "win_path.h"

#include <winbase.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace platform::kernel {
namespace {

struct Directories {
    std::mutex mutex;
    bool loaded = false;
    fs::path machine;  // the folder of the machine they are directories of
    char drive = 'C';
    std::map<char, std::string> perDrive;
};

Directories& Dirs() {
    static Directories* d = new Directories();
    return *d;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Starts from the host's working directory when it lies in the machine (a
// program started by CreateProcess), else from the root of C:; and starts
// again when another machine is made current, whose folders these are not.
void LoadDirectories(Directories& d) {
    fs::path machine;
    try {
        machine = TheMachine().Root();
    } catch (const std::exception&) {
    }
    if (d.loaded && machine == d.machine) return;
    d.loaded = true;
    d.machine = machine;
    d.drive = 'C';
    d.perDrive.clear();
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (!ec) {
        try {
            if (auto win = TheMachine().ToWindows(cwd)) {
                d.drive = (*win)[0];
                d.perDrive[d.drive] = *win;
            }
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

machine::Machine& TheMachine() {
    try {
        return machine::Machine::Current();
    } catch (const machine::MachineError& e) {
        static std::once_flag once;
        std::call_once(once, [&] { std::cerr << "tidewick: " << e.what() << "\n"; });
        throw;
    }
}

std::string CurrentDirectoryOf(char drive) {
    Directories& d = Dirs();
    std::lock_guard<std::mutex> lock(d.mutex);
    LoadDirectories(d);
    auto it = d.perDrive.find(Upper(drive));
    return it != d.perDrive.end() ? it->second : std::string{Upper(drive), ':', '\\'};
}

std::string CurrentDirectory() {
    char drive;
    {
        Directories& d = Dirs();
        std::lock_guard<std::mutex> lock(d.mutex);
        LoadDirectories(d);
        drive = d.drive;
    }
    return CurrentDirectoryOf(drive);
}

void SetCurrentDirectoryTo(const std::string& fullPath) {
    Directories& d = Dirs();
    std::lock_guard<std::mutex> lock(d.mutex);
    LoadDirectories(d);
    std::string dir = fullPath;
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    d.drive = Upper(dir[0]);
    dir[0] = d.drive;
    d.perDrive[d.drive] = dir;
}

std::optional<std::string> FullPath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return std::nullopt;

    std::string base;  // "X:" followed by the starting directory's components
    std::string_view rest;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        char drive = Upper(path[0]);
        rest = path.substr(2);
        base = rest.empty() || !IsSeparator(rest[0]) ? CurrentDirectoryOf(drive) : std::string{drive, ':'};
    } else if (IsSeparator(path[0])) {
        base = CurrentDirectory().substr(0, 2);
        rest = path;
    } else {
        base = CurrentDirectory();
        rest = path;
    }

    const machine::CodePage* text = nullptr;
    try {
        text = &TheMachine().Text();
    } catch (const std::exception&) {
    }
    auto split = [&](std::string_view s, std::vector<std::string>& parts) {
        std::string cur;
        for (size_t i = 0; i < s.size();) {
            size_t n = text ? text->CharLength(s, i) : 1;
            if (n == 1 && IsSeparator(s[i])) {
                parts.push_back(cur);
                cur.clear();
            } else {
                cur.append(s.substr(i, n));
            }
            i += n;
        }
        parts.push_back(cur);
    };
    std::vector<std::string> parts;
    split(std::string_view(base).substr(2), parts);
    split(rest, parts);
    bool trailing = !rest.empty() && parts.back().empty();  // the text ended with a separator

    std::vector<std::string> out;
    for (const std::string& p : parts) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(p);
    }
    std::string full = base.substr(0, 2);
    for (const std::string& p : out) full += "\\" + p;
    if (out.empty() || trailing) full += "\\";
    return full;
}

std::optional<HostFile> Resolve(LPCSTR path) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::string_view p(path);
    if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
        SetLastError(ERROR_BAD_NETPATH);
        return std::nullopt;
    }
    machine::Machine* m;
    try {
        m = &TheMachine();
    } catch (const std::exception&) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    auto full = FullPath(p);
    if (!full) {
        SetLastError(p.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return std::nullopt;
    }
    // Characters no Windows file name may hold (wildcards are the caller's to split off).
    const machine::CodePage& text = m->Text();
    for (size_t i = 2; i < full->size();) {
        size_t n = text.CharLength(*full, i);
        unsigned char c = static_cast<unsigned char>((*full)[i]);
        if (n == 1 && (c < 0x20 || std::strchr("<>\"|*?:", c))) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        i += n;
    }
    const machine::Drive* drive = m->FindDrive((*full)[0]);
    if (!drive) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (!drive->mediaPresent) {
        SetLastError(ERROR_NOT_READY);
        return std::nullopt;
    }
    auto host = m->ToHost(*full);
    if (!host) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    return HostFile{*full, *host, drive};
}

size_t LastSeparator(std::string_view fullPath) {
    const machine::CodePage* text = nullptr;
    try {
        text = &TheMachine().Text();
    } catch (const std::exception&) {
    }
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < fullPath.size();) {
        size_t n = text ? text->CharLength(fullPath, i) : 1;
        if (n == 1 && fullPath[i] == '\\') last = i;
        i += n;
    }
    return last;
}

std::string_view FileNamePart(std::string_view fullPath) {
    size_t slash = LastSeparator(fullPath);
    return slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1);
}

std::string ParentOf(std::string_view fullPath) {
    size_t slash = LastSeparator(fullPath);
    if (slash == std::string_view::npos) return std::string(fullPath);
    if (slash <= 2) return std::string(fullPath.substr(0, 3));
    return std::string(fullPath.substr(0, slash));
}

DWORD ErrorFromErrno(int err, const fs::path& host) {
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: {
        std::error_code ec;
        if (!host.empty() && !fs::is_directory(host.parent_path(), ec)) return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC: case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBUSY: case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ELOOP: return ERROR_ACCESS_DENIED;
    default: return ERROR_GEN_FAILURE;
    }
}

BOOL Fail(int err, const fs::path& host) {
    SetLastError(ErrorFromErrno(err, host));
    return FALSE;
}

BOOL FailWith(DWORD error) {
    SetLastError(error);
    return FALSE;
}

DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size) {
    if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

}  // namespace platform::kernel
