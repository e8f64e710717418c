// The current directory, full, short and long path names, the Windows,
// System and temporary directories, temporary names and SearchPath.
#include "win_path.h"

#include <winbase.h>

#include <kernel/clock.h>
#include <machine/short_names.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::kernel;
namespace machine = platform::machine;

namespace {

bool IsDirectory(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether a name is there at all (a dangling link counts), without the
// exceptions of the library's calls: a name too long for the host is an
// answer, not a failure of the program.
DWORD Presence(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno, p);
}

bool IsFile(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Rewrites each existing component of a full path by `name(dir, entry)`.
std::optional<std::string> MapComponents(const std::string& full,
                                         std::string (*name)(const fs::path& dir, const std::string& entry)) {
    machine::Machine& m = TheMachine();
    // Components by whole characters: a trail byte 0x5C separates nothing.
    std::vector<std::string> components(1);
    for (size_t i = 3; i < full.size();) {
        size_t n = m.Text().CharLength(full, i);
        if (n == 1 && full[i] == '\\') components.emplace_back();
        else components.back().append(full, i, n);
        i += n;
    }
    std::string out = full.substr(0, 2);
    std::string sofar = full.substr(0, 2);
    for (const std::string& component : components) {
        if (component.empty()) continue;
        auto dir = m.ToHost(sofar + "\\");
        sofar += "\\" + component;
        auto host = m.ToHost(sofar);
        if (!dir || !host || Presence(*host) != ERROR_SUCCESS) return std::nullopt;
        auto mapped = m.Text().FromUtf8(name(*dir, host->filename().string()));
        if (!mapped) return std::nullopt;
        out += "\\" + *mapped;
    }
    if (out.size() == 2 || components.back().empty()) out += "\\";
    return out;
}

}  // namespace

DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer) {
    try {
        return CopyOut(CurrentDirectory(), buffer, bufferLength);
    } catch (const std::exception&) {
        return CopyOut("C:\\", buffer, bufferLength);
    }
}

BOOL SetCurrentDirectory(LPCSTR pathName) {
    auto file = Resolve(pathName);
    if (!file) return FALSE;
    if (!IsDirectory(file->host)) {
        std::error_code ec;
        return FailWith(fs::exists(file->host, ec) ? ERROR_DIRECTORY : ERROR_FILE_NOT_FOUND);
    }
    // Keep the case of the names on disk, as Windows shows them.
    std::string dir = file->windows;
    if (auto win = TheMachine().ToWindows(file->host)) dir = *win;
    SetCurrentDirectoryTo(dir);
    return TRUE;
}

DWORD GetFullPathName(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::optional<std::string> full;
    try {
        full = FullPath(fileName);
    } catch (const std::exception&) {
    }
    if (!full) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    DWORD n = CopyOut(*full, buffer, bufferLength);
    if (filePart && n < bufferLength) {
        size_t slash = LastSeparator(*full);
        *filePart = slash + 1 < full->size() ? buffer + slash + 1 : nullptr;
    }
    return n;
}

DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength) {
    auto file = Resolve(longPath);
    if (!file) return 0;
    if (DWORD error = Presence(file->host)) {
        SetLastError(error);
        return 0;
    }
    auto mapped = MapComponents(file->windows, [](const fs::path& dir, const std::string& entry) {
        return machine::ShortNameOf(dir, entry);
    });
    if (!mapped) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // A relative or otherwise unusual spelling is answered in the full form.
    return CopyOut(*mapped, shortPath, bufferLength);
}

DWORD GetLongPathName(LPCSTR shortPath, LPSTR longPath, DWORD bufferLength) {
    auto file = Resolve(shortPath);
    if (!file) return 0;
    if (DWORD error = Presence(file->host)) {
        SetLastError(error);
        return 0;
    }
    auto mapped = MapComponents(file->windows, [](const fs::path&, const std::string& entry) { return entry; });
    if (!mapped) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return CopyOut(*mapped, longPath, bufferLength);
}

DWORD GetTempPath(DWORD bufferLength, LPSTR buffer) {
    std::string dir;
    try {
        dir = TheMachine().TempDirectory();
    } catch (const std::exception&) {
        dir = "C:\\";
    }
    if (dir.empty() || dir.back() != '\\') dir += "\\";
    return CopyOut(dir, buffer, bufferLength);
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    try {
        return CopyOut(TheMachine().WindowsDirectory(), buffer, size);
    } catch (const std::exception&) {
        return 0;
    }
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    try {
        return CopyOut(TheMachine().SystemDirectory(), buffer, size);
    } catch (const std::exception&) {
        return 0;
    }
}

namespace platform::kernel {

// The directory of the running program, without a trailing backslash.
std::string ProgramDirectory() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    std::string p(path, n);
    return ParentOf(p);
}

// The folders Windows searches for a bare file name: the program's, the
// current one, the System and Windows directories, then the machine's PATH.
std::vector<std::string> SearchFolders() {
    std::vector<std::string> dirs{ProgramDirectory(), CurrentDirectory()};
    machine::Machine& m = TheMachine();
    dirs.push_back(m.SystemDirectory());
    dirs.push_back(m.WindowsDirectory());
    for (auto& [key, value] : m.Environment()) {
        if (key.size() != 4 || ::strncasecmp(key.c_str(), "PATH", 4) != 0) continue;
        size_t start = 0;
        while (start <= value.size()) {
            size_t semi = value.find(';', start);
            if (semi == std::string::npos) semi = value.size();
            if (semi > start) dirs.push_back(value.substr(start, semi - start));
            start = semi + 1;
        }
    }
    return dirs;
}

}  // namespace platform::kernel

DWORD SearchPath(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name = fileName;
    // The extension is added only when the name has none.
    size_t slash = name.find_last_of("\\/:");
    bool hasExt = name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    if (extension && !hasExt) name += extension;
    std::vector<std::string> dirs;
    bool qualified = name.find_first_of("\\/:") != std::string::npos;
    try {
        if (qualified) {
            dirs.push_back("");
        } else if (path) {
            std::string list = path;
            size_t start = 0;
            while (start <= list.size()) {
                size_t semi = list.find(';', start);
                if (semi == std::string::npos) semi = list.size();
                if (semi > start) dirs.push_back(list.substr(start, semi - start));
                start = semi + 1;
            }
        } else {
            dirs = SearchFolders();
        }
        for (const std::string& dir : dirs) {
            std::string candidate = dir.empty() ? name : dir + (dir.back() == '\\' ? "" : "\\") + name;
            auto full = FullPath(candidate);
            if (!full) continue;
            const machine::Drive* drive = TheMachine().FindDrive((*full)[0]);
            if (!drive || !drive->mediaPresent) continue;
            auto host = TheMachine().ToHost(*full);
            if (!host || !IsFile(*host)) continue;
            std::string found = *full;
            if (auto win = TheMachine().ToWindows(*host)) found = *win;
            DWORD n = CopyOut(found, buffer, bufferLength);
            if (filePart && n < bufferLength) *filePart = buffer + LastSeparator(found) + 1;
            return n;
        }
    } catch (const std::exception&) {
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}
