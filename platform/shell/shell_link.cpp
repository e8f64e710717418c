// The shell's link object and the little of COM that makes it: CoInitialize
// counts, CoCreateInstance knows the one class the shell serves.
#include "link_file.h"

#include <objbase.h>
#include <shlobj.h>
#include <winbase.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPersist = {0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace platform::shell {

namespace {

constexpr int kShowNormal = 1;         // SW_SHOWNORMAL
constexpr int kShowMinimized = 2;      // SW_SHOWMINIMIZED
constexpr int kShowMaximized = 3;      // SW_SHOWMAXIMIZED
constexpr int kMinimize = 6;           // SW_MINIMIZE
constexpr int kShowMinNoActive = 7;    // SW_SHOWMINNOACTIVE

std::atomic<int> initialised{0};

// A shortcut keeps only normal, maximised and minimised (as minimised without
// activation); anything else opens normally.
uint32_t StoredShowCommand(int showCmd)
{
    switch (showCmd) {
    case kShowMaximized:
    case kShowMinNoActive:
        return static_cast<uint32_t>(showCmd);
    case kShowMinimized:
    case kMinimize:
        return kShowMinNoActive;
    default:
        return kShowNormal;
    }
}

HRESULT CopyOut(const std::string& value, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return E_INVALIDARG;
    size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return S_OK;
}

std::string Text(LPCSTR s) { return s ? s : ""; }

// IPersistFile names files in UTF-16; our file functions take the code page.
std::optional<std::string> AnsiPath(LPCOLESTR name)
{
    if (!name || !*name)
        return std::nullopt;
    int n = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::nullopt;
    std::string path(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, name, -1, path.data(), n, nullptr, nullptr);
    path.resize(static_cast<size_t>(n - 1));
    return path;
}

std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The target as seen from the folder of a file beside which the link lives
// (".\\FILE", "..\\DIR\\FILE"), so that a moved tree still resolves; "" when
// they are on different drives.
std::string RelativePath(const std::string& from, const std::string& target)
{
    char full[MAX_PATH + 1];
    DWORD n = GetFullPathName(from.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full)
        return "";
    std::vector<std::string> base = Components(full), to = Components(target);
    if (base.empty() || to.empty() || !SameName(base[0], to[0]))
        return "";
    base.pop_back();  // the file itself
    size_t common = 0;
    while (common < base.size() && common + 1 < to.size() && SameName(base[common], to[common]))
        ++common;
    std::string relative = common == base.size() ? ".\\" : "";
    for (size_t i = common; i < base.size(); ++i)
        relative += "..\\";
    for (size_t i = common; i < to.size(); ++i)
        relative += to[i] + (i + 1 < to.size() ? "\\" : "");
    return relative;
}

class ShellLink final : public IShellLinkA, public IPersistFile {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellLinkA))
            *object = static_cast<IShellLinkA*>(this);
        else if (IsEqualIID(iid, IID_IPersistFile) || IsEqualIID(iid, IID_IPersist))
            *object = static_cast<IPersistFile*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IShellLinkA
    HRESULT GetPath(LPSTR file, int size, WIN32_FIND_DATAA* data, DWORD) override
    {
        if (data) {
            *data = WIN32_FIND_DATAA{};
            data->dwFileAttributes = link_.fileAttributes;
            data->nFileSizeLow = link_.fileSize;
        }
        HRESULT hr = CopyOut(link_.target, file, size);
        return SUCCEEDED(hr) && link_.target.empty() ? S_FALSE : hr;
    }
    HRESULT GetDescription(LPSTR name, int size) override { return CopyOut(link_.description, name, size); }
    HRESULT SetDescription(LPCSTR name) override { return Set(link_.description, name); }
    HRESULT GetWorkingDirectory(LPSTR dir, int size) override { return CopyOut(link_.workingDirectory, dir, size); }
    HRESULT SetWorkingDirectory(LPCSTR dir) override { return Set(link_.workingDirectory, dir); }
    HRESULT GetArguments(LPSTR args, int size) override { return CopyOut(link_.arguments, args, size); }
    HRESULT SetArguments(LPCSTR args) override { return Set(link_.arguments, args); }
    HRESULT GetHotkey(WORD* hotkey) override
    {
        if (!hotkey)
            return E_POINTER;
        *hotkey = link_.hotkey;
        return S_OK;
    }
    HRESULT SetHotkey(WORD hotkey) override
    {
        link_.hotkey = hotkey;
        dirty_ = true;
        return S_OK;
    }
    HRESULT GetShowCmd(int* showCmd) override
    {
        if (!showCmd)
            return E_POINTER;
        *showCmd = static_cast<int>(link_.showCommand);
        return S_OK;
    }
    HRESULT SetShowCmd(int showCmd) override
    {
        link_.showCommand = StoredShowCommand(showCmd);
        dirty_ = true;
        return S_OK;
    }
    HRESULT GetIconLocation(LPSTR iconPath, int size, int* icon) override
    {
        if (!icon)
            return E_POINTER;
        *icon = link_.iconIndex;
        return CopyOut(link_.iconLocation, iconPath, size);
    }
    HRESULT SetIconLocation(LPCSTR iconPath, int icon) override
    {
        link_.iconIndex = icon;
        return Set(link_.iconLocation, iconPath);
    }
    // The file the link is relative to; without one, the link file itself.
    HRESULT SetRelativePath(LPCSTR pathRel, DWORD) override { return Set(relativeTo_, pathRel); }
    HRESULT Resolve(HWND, DWORD) override
    {
        return GetFileAttributes(link_.target.c_str()) == INVALID_FILE_ATTRIBUTES ? S_FALSE : S_OK;
    }
    // The target is kept as a full path, as the link is read from anywhere.
    HRESULT SetPath(LPCSTR file) override
    {
        if (!file)
            return E_INVALIDARG;
        dirty_ = true;
        link_.fileAttributes = 0;
        link_.fileSize = 0;
        if (!*file) {
            link_.target.clear();
            return S_OK;
        }
        char full[MAX_PATH + 1];
        DWORD n = GetFullPathName(file, sizeof full, full, nullptr);
        link_.target = n > 0 && n < sizeof full ? full : file;
        WIN32_FIND_DATA found;
        HANDLE find = FindFirstFile(link_.target.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return S_FALSE;  // kept, though nothing is there yet
        link_.fileAttributes = found.dwFileAttributes;
        link_.fileSize = found.nFileSizeLow;
        FindClose(find);
        return S_OK;
    }

    // IPersistFile
    HRESULT GetClassID(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = CLSID_ShellLink;
        return S_OK;
    }
    HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT Load(LPCOLESTR fileName, DWORD) override
    {
        auto path = AnsiPath(fileName);
        if (!path)
            return E_INVALIDARG;
        HANDLE file = CreateFile(path->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return STG_E_FILENOTFOUND;
        DWORD size = GetFileSize(file, nullptr);
        std::vector<uint8_t> bytes(size == INVALID_FILE_SIZE ? 0 : size);
        DWORD read = 0;
        bool ok = size != INVALID_FILE_SIZE && ReadFile(file, bytes.data(), size, &read, nullptr) && read == size;
        CloseHandle(file);
        if (!ok)
            return STG_E_READFAULT;
        auto link = LinkFile::Decode(bytes);
        if (!link)
            return STG_E_INVALIDHEADER;
        link_ = *link;
        dirty_ = false;
        return S_OK;
    }
    HRESULT Save(LPCOLESTR fileName, BOOL) override
    {
        auto path = AnsiPath(fileName);
        if (!path)
            return E_INVALIDARG;
        if (!link_.target.empty())
            link_.relativePath = RelativePath(relativeTo_.empty() ? *path : relativeTo_, link_.target);
        std::vector<uint8_t> bytes = link_.Encode();
        HANDLE file = CreateFile(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return STG_E_WRITEFAULT;
        DWORD written = 0;
        bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
        ok = CloseHandle(file) && ok;
        if (!ok) {
            DeleteFile(path->c_str());  // a torn shortcut would point nowhere
            return STG_E_WRITEFAULT;
        }
        dirty_ = false;
        return S_OK;
    }
    HRESULT SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT GetCurFile(LPOLESTR* fileName) override
    {
        if (fileName)
            *fileName = nullptr;
        return E_NOTIMPL;
    }

private:
    ~ShellLink() = default;

    HRESULT Set(std::string& field, LPCSTR value)
    {
        field = Text(value);
        dirty_ = true;
        return S_OK;
    }

    std::atomic<ULONG> references_{1};
    LinkFile link_;
    std::string relativeTo_;
    bool dirty_ = false;
};

}  // namespace

}  // namespace platform::shell

HRESULT CoInitialize(LPVOID)
{
    return platform::shell::initialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (platform::shell::initialised > 0)
        --platform::shell::initialised;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (platform::shell::initialised == 0)
        return CO_E_NOTINITIALIZED;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if (!IsEqualCLSID(clsid, CLSID_ShellLink))
        return REGDB_E_CLASSNOTREG;
    auto* link = new platform::shell::ShellLink;
    HRESULT hr = static_cast<IShellLinkA*>(link)->QueryInterface(iid, object);
    static_cast<IShellLinkA*>(link)->Release();
    return hr;
}
