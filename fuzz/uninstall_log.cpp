// Fuzzes the uninstaller's reading of its log: the input is twwin4.log, read
// with the readers of page 114, and every file, registry key, use count and
// library that the removal would then act on is checked against the
// machine's own view of its folders: nothing in a drive's root, the Windows
// or the System directory, no key that is a root, lies directly under one
// or is SharedDLLs, and no count of a library outside the destinations.
#include "destination.h"
#include "file_group.h"
#include "file_type.h"
#include "install_engine.h"
#include "removal_guard.h"
#include "shared_dll.h"
#include "source_item.h"
#include "string_helpers.h"
#include "uninstall_log.h"

#include "temp_machine.h"

#include <afxwin.h>
#include <machine/machine.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The largest diskette index the readers may grow the label array to.
constexpr INT_PTR kMostLabels = 1000;

CString Value(LPCTSTR lpszLog, LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    char szValue[256] = {};
    ::GetPrivateProfileString(lpszSection, lpszKey, "", szValue, sizeof szValue, lpszLog);
    return szValue;
}

// The host folder a machine path lies in, as the file system resolves it.
std::optional<fs::path> HostFolderOf(const CString& strPath)
{
    // The file functions take either separator.
    CString strWindows(strPath);
    strWindows.Replace('/', '\\');
    auto host = platform::machine::Machine::Current().ToHost(static_cast<LPCTSTR>(strWindows));
    if (!host) return std::nullopt;
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(host->parent_path(), ec);
    if (ec) return std::nullopt;
    return folder;
}

fs::path HostOf(const char* windowsPath)
{
    return fs::weakly_canonical(*platform::machine::Machine::Current().ToHost(windowsPath));
}

std::string Lower(const fs::path& path)
{
    std::string text = path.string();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Check(bool ok)
{
    if (!ok) std::abort();
}

// The components of a key path below its root, as the registry sees them.
std::vector<std::string> KeyParts(const CString& strKey)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : std::string(static_cast<LPCTSTR>(strKey)) + "\\") {
        if (c != '\\') {
            part += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts;
}

void AddEntry(CRegistryList& list, CRegistryEntry* pEntry, LPCTSTR lpszPath)
{
    pEntry->Set(lpszPath, "", "", "0", "", 0, KEY_ALL_ACCESS, NULL);
    list.AddEntry(pEntry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::machine::testing::TempMachine machine;
    static CWinAppCore app;
    static bool started = (app.InitAppCore(::GetModuleHandle(NULL)), true);
    (void)started;
    static const fs::path root = HostOf("C:\\"), windows = HostOf("C:\\WINDOWS"), system = HostOf("C:\\WINDOWS\\SYSTEM");

    std::ofstream(machine.c() / "WINDOWS" / "twwin4.log", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    CInstallEngine engine;
    engine.CreateCollections("C:\\SETUP\\");
    const CString strLog = static_cast<LPCTSTR>(*engine.m_pLogPath);
    try {
        engine.m_pDestinations->ReadFromProfile(strLog);
        engine.m_pGroups->ReadFromProfile(strLog);
        engine.m_pSources->ReadFromProfile(strLog);
        engine.m_pDiskettes->ReadFromProfile(strLog);
    } catch (CException* e) {
        // A log without its destinations stops the uninstaller before any removal.
        e->Delete();
        engine.FreeCollections();
        return 0;
    }
    Check(engine.m_pDiskettes->GetSize() <= kMostLabels);

    // Files: never one in a root, the Windows or the System directory.
    for (POSITION pos = engine.m_pGroups->GetStartPosition(); pos != NULL;) {
        CString strGroup = engine.m_pGroups->GetNextGroup(pos)->m_strName;
        for (const CString& strKey : LogSectionKeys(strLog, strGroup)) {
            CString strField;
            ExtractField(strField, Value(strLog, strGroup, strKey), 0, '|');
            if (strField.IsEmpty()) continue;
            CString strPath;
            BOOL bDelete = FALSE;
            if (!LoggedFileOf(*engine.m_pDestinations, strKey, std::atoi(strField), strPath, bDelete) || !bDelete)
                continue;
            std::optional<fs::path> folder = HostFolderOf(strPath);
            if (!folder) continue;
            Check(*folder != root && *folder != windows && *folder != system);
        }
    }

    // Registry keys, as the uninstaller without its settings script and with
    // the sample script's keys judges them.
    CRegistryList script;
    AddEntry(script, new CRegistryEntry, "HKEY_CURRENT_USER\\Software\\Quenmark\\Tidewick\\4.0");
    CFileTypeList types;
    AddEntry(types, new CFileTypeEntry, "HKEY_CLASSES_ROOT\\.twp");
    CRegistryList noScript;
    CFileTypeList noTypes;
    const std::vector<std::string> shared = KeyParts(SHARED_DLLS_KEY);
    for (const CString& strKey : LogSectionKeys(strLog, "Registry")) {
        std::vector<std::string> parts = KeyParts(strKey);
        for (int withScript = 0; withScript < 2; ++withScript) {
            if (!IsOwnRegistryKey(strKey, withScript ? script : noScript, withScript ? types : noTypes)) continue;
            Check(parts.size() >= 2 && CRegistryEntry::RootKeyOf(parts[0].c_str()) != NULL && parts != shared);
            Check(parts.size() >= 3 || (parts[0] == "HKEY_CLASSES_ROOT" && parts[1].size() > 1 && parts[1][0] == '.'));
            if (withScript) {
                std::vector<std::string> own = KeyParts("HKEY_CURRENT_USER\\Software\\Quenmark\\Tidewick\\4.0");
                bool onPath = parts.size() <= own.size() && std::equal(parts.begin(), parts.end(), own.begin());
                Check(onPath || parts == KeyParts("HKEY_CLASSES_ROOT\\.twp"));
            }
        }
    }

    // Use counts: only of libraries in one of the destinations' folders.
    CSharedDllList noLibraries;
    for (const CString& strPath : LogSectionKeys(strLog, SHARED_DLL_LOG_SECTION)) {
        if (!IsOwnSharedLibrary(strPath, noLibraries, *engine.m_pDestinations)) continue;
        std::optional<fs::path> folder = HostFolderOf(strPath);
        if (!folder) continue;
        bool inDestination = false;
        for (POSITION pos = engine.m_pDestinations->GetStartPosition(); pos != NULL;) {
            CString strDir = engine.m_pDestinations->GetNextDestination(pos)->GetPath();
            if (strDir.IsEmpty()) continue;
            // A file in the destination's folder; folders that do not exist
            // keep the case they are written in.
            CString strProbe = strDir;
            if (strProbe.Right(1) != "\\" && strProbe.Right(1) != "/") strProbe += "\\";
            std::optional<fs::path> destination = HostFolderOf(strProbe + "x");
            inDestination = inDestination || (destination && Lower(*destination) == Lower(*folder));
        }
        Check(inDestination);
    }

    // Libraries: loaded only where a record of the log puts them.
    for (const char* name : {"asfltr.dll", "proxy.dll"}) {
        CPath path(engine.m_pDestinations->GetPathString(6));
        path.SetFileName(name);
        if (IsInstalledLibrary(strLog, name, 6, path)) Check(!NormalisedPath(path).IsEmpty());
    }
    engine.FreeCollections();
    return 0;
}
