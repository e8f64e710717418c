// One install profile and one settings script installed into a fresh
// Windows 95 machine through the engine's classes, without pages: the tree,
// the uninstall log section by section, and the registry.
#include "destination.h"
#include "engine_testing.h"
#include "file_group.h"
#include "file_type.h"
#include "error_report.h"
#include "profile_tree.h"
#include "profile_values.h"
#include "registry_entry.h"
#include "shared_dll.h"
#include "source_item.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using engine_testing::ArchiveVolumes;
using engine_testing::EngineTest;
using engine_testing::Member;

const char kProfile[] =
    "[destinations]\r\n"
    "0=Main|-1|C:\\TWWIN\\\r\n"
    "1=Bin|0|\r\n"
    "2=Data\\Forms|1|\r\n"
    "3=Calendars|0|\r\n"
    "5=Fonts|-2|\r\n"
    "8=Loop|9|\r\n"
    "9=Loop2|8|\r\n"
    "[groups]\r\n"
    "program=Program files|program|1|1|1\r\n"
    "samples=Samples|samples|0|1|1\r\n"
    "art=Art|art|0|0|1\r\n"
    "[program]\r\n"
    "readme.txt=11|0|1|1|0|read me\r\n"
    "twwin.ar1=10400|1|5|1|0|\r\n"
    "[samples]\r\n"
    "sample2.cal=6|0|1|2|3|\r\n"
    "[art]\r\n"
    "art.txt=3|0|1|1|0|\r\n"
    "[diskettes]\r\n"
    "1=Program Disk\r\n"
    "2=Samples Disk\r\n";

const char kScript[] =
    "[Registry]\r\n"
    "key = \"HKEY_CURRENT_USER\\Software\\Tidewick\\4.0\"\r\n"
    "name = \"Path\"\r\n"
    "data = \"?0?\"\r\n"
    "option = \"0\"\r\n"
    "[Registry]\r\n"
    "key = \"HKEY_CURRENT_USER\\Software\\Tidewick\\4.0\"\r\n"
    "name = \"Runs\"\r\n"
    "data = \"#3\"\r\n"
    "option = \"1\"\r\n"
    "[SharedDLL95]\r\n"
    "name = \"?-3?ctl3d32.dll\"\r\n"
    "option = \"1\"\r\n"
    "[SharedDLLNT]\r\n"
    "name = \"?-3?nt.dll\"\r\n"
    "option = \"1\"\r\n"
    "[mediatypes]\r\n"
    "count = \"3\"\r\n"
    "shortname = \"TWPicture\"\r\n"
    "longname = \"Tidewick picture\"\r\n"
    "file1 = \".pcx\"\r\n"
    "file2 = \".bmp\"\r\n"
    "option = \"1\"\r\n";

// The log's sections in the given order, each with its lines sorted, since
// the maps write in hash order.
std::string Sections(const std::string& log, const std::vector<std::string>& names)
{
    std::map<std::string, std::vector<std::string>> sections;
    std::istringstream in(log);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') current = line.substr(1, line.size() - 2);
        else sections[current].push_back(line);
    }
    std::string out;
    for (const std::string& name : names) {
        out += "[" + name + "]\n";
        std::vector<std::string>& lines = sections[name];
        std::sort(lines.begin(), lines.end());
        for (const std::string& l : lines) out += l + "\n";
    }
    return out;
}

class InstallEngineTest : public EngineTest {};

TEST_F(InstallEngineTest, AProfileInstallsItsTreeLogAndRegistry)
{
    WriteFile("drive_c/SETUP/install.ini", kProfile);
    WriteFile("drive_c/SETUP/qm_setup.ini", kScript);
    // The plain file grew since the profile was written: it is copied whole.
    WriteFile("cdrom/SETUP/DISK01/readme.txt", "read me, all of it");
    std::string big(10000, 'b');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 23);
    std::vector<Member> members = {
        {"twwin.exe", std::string(100, 'x'), 0},
        {"big.dat", big, 2},
        {"twwin.hlp", "help", 1},
        {"tw.fon", "font", 5},
        {"ctl3d32.dll", "shared", 65533},
    };
    std::vector<std::string> volumes = ArchiveVolumes(members, {346 + 100 + 346 + 5000});
    ASSERT_EQ(2u, volumes.size());
    WriteFile("cdrom/SETUP/DISK01/twwin.ar1", volumes[0]);
    WriteFile("cdrom/SETUP/DISK01/twwin.ar2", volumes[1]);
    WriteFile("cdrom/SETUP/DISK02/sample2.cal", "sample");
    WriteFile("drive_c/WINDOWS/TEMP/keep", "");
    // Another program owns .bmp.
    HKEY h = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CLASSES_ROOT, ".bmp", &h));
    RegSetValueEx(h, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("Paint.Picture"), 14);
    RegCloseKey(h);
    // As on every machine, the user's Software key is there before the setup.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, "Software", &h));
    RegCloseKey(h);

    engine_testing::TestEngine& e = *engine_;
    e.SetSourceDir("D:\\SETUP\\DISK01");
    const char* profile = "C:\\SETUP\\install.ini";
    e.m_pDestinations->ReadFromProfile(profile);
    e.m_pGroups->ReadFromProfile(profile);
    e.m_pSources->ReadFromProfile(profile);
    e.m_pDiskettes->ReadFromProfile(profile);

    // The cycle 8 -> 9 -> 8 never resolves; the rest did in the passes.
    try {
        e.m_pDestinations->ResolveAll();
        ADD_FAILURE() << "the cycle resolved";
    } catch (CInstallProfileException* x) {
        EXPECT_EQ(CInstallProfileException::unresolvedDestination, x->m_nCause);
        x->Delete();
    }
    EXPECT_STREQ("C:\\TWWIN\\Bin\\Data\\Forms\\", e.m_pDestinations->GetPathString(2));

    CProfileDoc script("C:\\SETUP\\qm_setup.ini");
    script.Parse();
    int nTypes = e.m_pFileTypes->ReadScriptKeys("C:\\SETUP\\qm_setup.ini");
    EXPECT_EQ(3, nTypes);
    for (POSITION pos = script.GetProfile()->GetHeadPosition(); pos != NULL;) {
        CProfileSection* s = script.GetProfile()->GetNextSection(pos);
        if (IsNamed(s->GetName(), "Registry")) e.m_pRegistry->AddFromSection(*s);
        else if (IsNamed(s->GetName(), e.m_bWindowsNT ? SHARED_DLL_SECTION_NT : SHARED_DLL_SECTION_95))
            e.m_pSharedDlls->BuildFromSection(*s);
        else if (IsNamed(s->GetName(), MEDIATYPES_SECTION)) e.m_pFileTypes->BuildFromSection(*s, nTypes);
    }
    // The count names three extensions, the section two.
    EXPECT_EQ(2, e.m_pFileTypes->GetCount());

    // Typical.
    for (POSITION pos = e.m_pGroups->GetStartPosition(); pos != NULL;) {
        CFileGroup* g = e.m_pGroups->GetNextGroup(pos);
        g->m_bSelected = g->m_nInTypical;
    }
    e.m_pRegistry->SelectByOption("2");
    e.m_pSharedDlls->SelectByOption("1");

    std::vector<std::string> order;
    for (POSITION pos = e.m_pSources->GetHeadPosition(); pos != NULL;) {
        CSourceItem* item = e.m_pSources->GetNextItem(pos);
        order.push_back(static_cast<LPCTSTR>(item->m_strName));
        if (item->IsGroupSelected() && !e.IsAborted()) item->Install(NULL);
    }
    EXPECT_EQ((std::vector<std::string>{"readme.txt", "twwin.ar1", "art.txt", "sample2.cal"}), order);
    EXPECT_EQ(std::vector<std::string>{}, e.errors);
    EXPECT_FALSE(e.IsAborted());
    EXPECT_STREQ("D:\\SETUP\\DISK02\\", *e.m_pSourcePath);

    EXPECT_EQ("read me, all of it", ReadFile("drive_c/TWWIN/readme.txt"));
    EXPECT_EQ(std::string(100, 'x'), ReadFile("drive_c/TWWIN/twwin.exe"));
    EXPECT_EQ(big, ReadFile("drive_c/TWWIN/Bin/Data/Forms/big.dat"));
    EXPECT_EQ("help", ReadFile("drive_c/TWWIN/Bin/twwin.hlp"));
    EXPECT_EQ("font", ReadFile("drive_c/WINDOWS/Fonts/tw.fon"));
    EXPECT_EQ("shared", ReadFile("drive_c/WINDOWS/SYSTEM/ctl3d32.dll"));
    EXPECT_EQ("sample", ReadFile("drive_c/TWWIN/Calendars/sample2.cal"));
    EXPECT_FALSE(Exists("drive_c/TWWIN/art.txt"));
    // No temporary file stays behind.
    size_t files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(Dir() / "drive_c/TWWIN"))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(5u, files);

    // After copying.
    e.WriteLogSections();
    CStringArray names, values;
    names.Add("?0?");
    values.Add("C:\\TWWIN\\");
    names.Add("?-3?");
    values.Add("C:\\WINDOWS\\SYSTEM\\");
    e.m_pRegistry->ExpandAll(names, values);
    e.m_pRegistry->CreateAll(*e.m_pLogPath);
    e.m_pSharedDlls->ExpandAll(names, values);
    e.m_pSharedDlls->IncrementCounts(*e.m_pLogPath);
    e.m_pFileTypes->RegisterSelected();
    e.m_pFileTypes->CreateAll(*e.m_pLogPath);

    EXPECT_STREQ("C:\\WINDOWS\\twwin4.log", *e.m_pLogPath);
    EXPECT_EQ(
        "[program]\n"
        "big.dat=2|1|0\n"
        "readme.txt=0|1|0\n"
        "tw.fon=5|1|0\n"
        "twwin.exe=0|1|0\n"
        "twwin.hlp=1|1|0\n"
        "[samples]\n"
        "sample2.cal=3|1|0\n"
        "[destinations]\n"
        "0=Main|-1|C:\\TWWIN\\\n"
        "1=Bin|0|C:\\TWWIN\\Bin\\\n"
        "2=Data\\Forms|1|C:\\TWWIN\\Bin\\Data\\Forms\\\n"
        "3=Calendars|0|C:\\TWWIN\\Calendars\\\n"
        "5=Fonts|-2|C:\\WINDOWS\\Fonts\\\n"
        "8=Loop|9|\n"
        "9=Loop2|8|\n"
        "[groups]\n"
        "art=Art|art|0|0|1\n"
        "program=Program files|program|1|1|1\n"
        "samples=Samples|samples|0|1|1\n"
        "[Registry]\n"
        "HKEY_CLASSES_ROOT\\.pcx=x\n"
        "HKEY_CURRENT_USER\\Software\\Tidewick=x\n"
        "HKEY_CURRENT_USER\\Software\\Tidewick\\4.0=x\n"
        "[SharedDll]\n"
        "C:\\WINDOWS\\SYSTEM\\ctl3d32.dll=1\n"
        "[art]\n",
        Sections(ReadFile("drive_c/WINDOWS/twwin4.log"),
                 {"program", "samples", "destinations", "groups", "Registry", "SharedDll", "art"}));

    std::string tidewick = RegExport("HKEY_CURRENT_USER\\Software\\Tidewick");
    EXPECT_NE(std::string::npos, tidewick.find("\"Path\"=\"C:\\\\TWWIN\\\\\"")) << tidewick;
    EXPECT_EQ(std::string::npos, tidewick.find("Runs")) << tidewick;
    std::string shared = RegExport(SHARED_DLLS_KEY);
    EXPECT_NE(std::string::npos, shared.find("\"C:\\\\WINDOWS\\\\SYSTEM\\\\ctl3d32.dll\"=dword:00000001")) << shared;
    EXPECT_NE(std::string::npos, RegExport("HKEY_CLASSES_ROOT\\.pcx").find("@=\"TWPicture\""));
    EXPECT_NE(std::string::npos, RegExport("HKEY_CLASSES_ROOT\\.bmp").find("@=\"Paint.Picture\""));
}

}  // namespace
