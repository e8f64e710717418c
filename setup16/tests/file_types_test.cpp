// Page 160's work: TWWin40.ini and the registry of the 16-bit settings files.
#include <destination.h>
#include <file_types_page.h>

#include "setup16_fixture.h"

using platform::machine::testing::ReadHostFile;

TEST_F(Setup16Test, CalendarIniGetsPathsAndFilters)
{
    CSetupApp16& app = Start16();
    app.m_pDestinations->SetPath(0, "C:\\TW\\");
    app.m_pDestinations->SetPath(1, "C:\\TW\\GRAPHICS\\");
    app.m_pDestinations->SetPath(3, "D:\\");
    app.m_pDestinations->SetPath(9, "C:\\TW\\TOOLS\\");
    WriteCalendarIni();
    EXPECT_EQ(ReadHostFile(C() / "WINDOWS" / "TWWin40.ini"),
              "[GENERAL]\r\nPathToTools=C:\\TW\\TOOLS\r\nGraphicsPath=C:\\TW\\GRAPHICS\r\n"
              "DefaultAlbum=C:\\TW\\GRAPHICS\\twwin40.vrw\r\nEventListPath=D:\\\r\nCalendarPath=D:\\\r\n"
              "WorkspacePath=C:\\TW\\\r\nCategoriesPath=C:\\TW\\\r\n\r\n"
              "[FILTERS]\r\n.bmp=twasfltr.dll\r\n.cgm=twimfltr.dll\r\n.drw=twimfltr.dll\r\n.gif=twasfltr.dll\r\n"
              ".jpg=twasfltr.dll\r\n.pcd=twasfltr.dll\r\n.pcx=twasfltr.dll\r\n.tif=twasfltr.dll\r\n"
              ".wmf=twimfltr.dll\r\n.wpg=twimfltr.dll\r\n");
}

TEST_F(Setup16Test, IniPathValuesLoseOneTrailingBackslashButARootKeepsIt)
{
    struct {
        const char* path;
        const char* value;
    } cases[] = {{"C:\\TW\\TOOLS\\", "C:\\TW\\TOOLS"}, {"C:\\TW", "C:\\TW"}, {"C:\\", "C:\\"}, {"", ""},
                 {"C:\\TW\\\\", "C:\\TW\\"}};
    for (const auto& c : cases)
        EXPECT_EQ(IniPathValue(c.path), c.value) << c.path;
}

TEST_F(Setup16Test, SettingsFilesGiveRegistryEntriesAndFileTypes)
{
    CSetupApp16& app = Start16();
    app.m_pDestinations->SetPath(0, "C:\\TW\\");
    // The settings files lie beside the program, here the root of C:.
    machine_->WriteFile(C() / "qm_set16.ini", "[mediatypes]\r\ncount=1\r\nshortname=Vistarow.Picture\r\n"
                                        "longname=Vistarow Picture\r\n");
    machine_->WriteFile(C() / "qm_set17.ini",
                  "[Registry]\r\nkey = HKEY_CLASSES_ROOT\\Vistarow.Album\r\ndata = Album\r\noption = 1\r\n"
                  "[Registry]\r\nkey = HKEY_CLASSES_ROOT\\Vistarow.Other\r\ndata = Other\r\noption = 2\r\n");
    machine_->WriteFile(C() / "qm_set18.ini", "[mediatypes]\r\nfile1 = .pcx\r\n");
    ApplySettingsFiles16();
    char value[64] = {};
    LONG size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".pcx", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Vistarow.Picture");
    size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Vistarow.Album", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Album");
    HKEY key = NULL;
    EXPECT_NE(RegOpenKey(HKEY_CLASSES_ROOT, "Vistarow.Other", &key), ERROR_SUCCESS);
    // Nothing of it in the uninstall log.
    EXPECT_FALSE(std::filesystem::exists(C() / "WINDOWS" / "twwin4.log"));
}
