// FindFirstFile, FindNextFile, FindClose.
#include "attributes.h"
#include "file_time.h"
#include "handles.h"
#include "wildcard.h"
#include "win_path.h"

#include <winbase.h>

#include <machine/folder_names.h>
#include <machine/short_names.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::kernel;
namespace machine = platform::machine;

namespace {

struct Entry {
    std::string name;          // in the machine's code page
    std::u32string sortKey;
    fs::path host;
    std::string hostName;      // "" for "." and ".."
};

class FindObject : public KernelObject {
public:
    std::vector<Entry> entries;
    size_t next = 0;
    fs::path dir;
    const machine::Drive* drive = nullptr;
    std::string windowsDir;
};

bool Fill(const FindObject& find, const Entry& e, LPWIN32_FIND_DATA data) {
    struct statx sx {};
    if (::statx(AT_FDCWD, e.host.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    std::memset(data, 0, sizeof *data);
    HostFile file{find.windowsDir, e.host, find.drive};
    data->dwFileAttributes = AttributesOf(file, sx.stx_mode);
    data->ftCreationTime = CreationOf(sx);
    data->ftLastAccessTime = FromStatx(sx.stx_atime);
    data->ftLastWriteTime = FromStatx(sx.stx_mtime);
    if (!S_ISDIR(sx.stx_mode)) {
        data->nFileSizeHigh = static_cast<DWORD>(sx.stx_size >> 32);
        data->nFileSizeLow = static_cast<DWORD>(sx.stx_size & 0xFFFFFFFF);
    }
    std::strncpy(data->cFileName, e.name.c_str(), MAX_PATH - 1);
    if (!e.hostName.empty()) {
        std::string alias = machine::ShortNameOf(find.dir, e.hostName);
        if (alias != e.hostName && alias.size() < sizeof data->cAlternateFileName) {
            std::strcpy(data->cAlternateFileName, alias.c_str());
        }
    }
    return true;
}

// A pattern that can only match names equal to it without regard to case:
// no wildcard, and no final dot (which also matches names without one).
bool IsPlainName(std::u32string_view pattern) {
    return pattern.find_first_of(U"*?") == std::u32string_view::npos && pattern.back() != U'.';
}

// The next entry that can still be described (entries may vanish meanwhile).
BOOL Deliver(FindObject& find, LPWIN32_FIND_DATA data) {
    while (find.next < find.entries.size()) {
        if (Fill(find, find.entries[find.next++], data)) return TRUE;
    }
    return FailWith(ERROR_NO_MORE_FILES);
}

}  // namespace

HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData) {
    if (!fileName || !findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::optional<std::string> full;
    try {
        full = FullPath(fileName);
    } catch (const std::exception&) {
    }
    if (!full) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string pattern(FileNamePart(*full));
    std::string dirPath = ParentOf(*full);
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto dir = Resolve(dirPath.c_str());
    if (!dir) return INVALID_HANDLE_VALUE;
    struct stat st {};
    if (::stat(dir->host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const machine::CodePage& text = TheMachine().Text();
    std::u32string wantedPattern = text.ToUnicodeLossy(pattern);

    auto find = std::make_shared<FindObject>();
    find->dir = dir->host;
    find->drive = dir->drive;
    find->windowsDir = dir->windows;
    std::vector<Entry> named;
    auto add = [&](const std::string& hostName) {
        auto wide = machine::DecodeUtf8(hostName);
        if (!wide || !MatchesPattern(wantedPattern, *wide)) return;
        std::u32string key;
        for (char32_t c : *wide) key.push_back(machine::FoldUpper(c));
        named.push_back(Entry{text.FromUnicodeLossy(*wide), key, dir->host / hostName, hostName});
    };
    if (IsPlainName(wantedPattern)) {
        // One name: the folder's folded listing has its entries.
        for (const std::string& hostName : machine::FindAllFolded(dir->host, wantedPattern)) add(hostName);
    } else {
        std::error_code ec;
        for (fs::directory_iterator it(dir->host, ec), end; !ec && it != end; it.increment(ec))
            add(it->path().filename().string());
    }
    // A deterministic order: by name without regard to case, as NTFS lists.
    std::sort(named.begin(), named.end(), [](const Entry& a, const Entry& b) {
        return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.hostName < b.hostName;
    });
    // Every directory but a root holds "." and "..".
    if (dir->windows.size() > 3) {
        for (const char* dots : {".", ".."}) {
            if (MatchesPattern(text.ToUnicodeLossy(pattern), text.ToUnicodeLossy(dots))) {
                find->entries.push_back(Entry{dots, {}, std::string(dots) == "." ? dir->host : dir->host.parent_path(), ""});
            }
        }
    }
    for (Entry& e : named) find->entries.push_back(std::move(e));
    if (!Deliver(*find, findData)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return AddHandle(find);
}

BOOL FindNextFile(HANDLE h, LPWIN32_FIND_DATA findData) {
    auto find = Find<FindObject>(h);
    if (!find || !findData) return FailWith(ERROR_INVALID_HANDLE);
    return Deliver(*find, findData);
}

BOOL FindClose(HANDLE h) {
    if (!Find<FindObject>(h)) return FailWith(ERROR_INVALID_HANDLE);
    RemoveHandle(h);
    return TRUE;
}
