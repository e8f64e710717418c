#include "file_types_page.h"

#include <path.h>
#include <profile_tree.h>
#include <registry_entry.h>

#include <memory>

#include "destination.h"
#include "file_type.h"
#include "setup16_ids.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "small_pages.h"

namespace {

const char kCalendarIni[] = "TWWin40.ini";
const char kSettingsFile[] = "qm_set16.ini";
const char kSettingsPrefix[] = "qm_set";

// The calendar program's picture filter for each extension, in file order.
const struct {
    const char* extension;
    const char* filter;
} kFilters[] = {
    {".bmp", "twasfltr.dll"}, {".cgm", "twimfltr.dll"}, {".drw", "twimfltr.dll"}, {".gif", "twasfltr.dll"},
    {".jpg", "twasfltr.dll"}, {".pcd", "twasfltr.dll"}, {".pcx", "twasfltr.dll"}, {".tif", "twasfltr.dll"},
    {".wmf", "twimfltr.dll"}, {".wpg", "twimfltr.dll"},
};

CString DestinationPath(int nId) { return GetSetupApp()->m_pDestinations->GetPathString(nId); }

CString ProgramDirFile(LPCTSTR lpszName)
{
    CPath path(CPath::moduleDir);
    path.SetFileName(lpszName);
    return CString(static_cast<LPCTSTR>(path));
}

}  // namespace

CString IniPathValue(const CString& strPath)
{
    int n = strPath.GetLength();
    BOOL root = n == 3 && strPath[1] == ':';
    if (n > 0 && strPath[n - 1] == '\\' && !root)
        return strPath.Left(n - 1);
    return strPath;
}

void WriteCalendarIni()
{
    CPath ini;
    ini.SetToWindowsDir();
    ini.SetFileName(kCalendarIni);
    CString album;
    album.LoadString(IDS_ALBUM_NAME);
    const struct {
        const char* key;
        CString value;
    } general[] = {
        {"PathToTools", IniPathValue(DestinationPath(9))},
        {"GraphicsPath", IniPathValue(DestinationPath(1))},
        {"DefaultAlbum", JoinPath(DestinationPath(1), album)},
        {"EventListPath", IniPathValue(DestinationPath(3))},
        {"CalendarPath", IniPathValue(DestinationPath(3))},
        {"WorkspacePath", DestinationPath(0)},
        {"CategoriesPath", DestinationPath(0)},
    };
    // The calendar program finds out for itself when a write failed.
    for (const auto& entry : general)
        ::WritePrivateProfileString("GENERAL", entry.key, entry.value, ini);
    for (const auto& entry : kFilters)
        ::WritePrivateProfileString("FILTERS", entry.extension, entry.filter, ini);
}

void ApplySettingsFiles16()
{
    auto fileTypes = std::make_unique<CFileTypeList>();
    int mediaTypes = fileTypes->ReadScriptKeys(ProgramDirFile(kSettingsFile));
    for (int n = 16; n <= 18; ++n) {
        CString name;
        name.Format("%s%d.ini", kSettingsPrefix, n);
        auto doc = std::make_unique<CProfileDoc>(ProgramDirFile(name));
        auto registry = std::make_unique<CRegistryList>();
        doc->Parse();
        CProfile* pProfile = doc->GetProfile();
        POSITION pos = pProfile->GetHeadPosition();
        while (pos != NULL) {
            CProfileSection* pSection = pProfile->GetNextSection(pos);
            CString section = pSection->GetName();
            if (section.CompareNoCase("Registry") == 0)
                registry->AddFromSection(*pSection);
            else if (section.CompareNoCase("mediatypes") == 0)
                fileTypes->BuildFromSection(*pSection, mediaTypes);
        }
        registry->SelectByOption("1");
        CStringArray names, values;
        BuildMacroLists(names, values);
        registry->ExpandAll(names, values);
        // No log name: the uninstall log keeps no registry records here.
        registry->CreateAll("");
    }
    fileTypes->RegisterSelected();
    fileTypes->CreateAll("");
}

CFileTypesPage::CFileTypesPage() : CWizardPage(IDD_FILE_TYPES, IDD_SUBSYSTEMS) {}

void CFileTypesPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_LIST, m_fileTypes);
}

BOOL CFileTypesPage::ShouldShow()
{
    CWaitCursor wait;
    WriteCalendarIni();
    ApplySettingsFiles16();
    return FALSE;
}
