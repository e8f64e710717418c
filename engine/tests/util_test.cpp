#include <twutil.h>
#include <gdi/dib.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

using platform::machine::testing::TempMachine;

TEST(TWRegistry, GeneralSettingsRoundTripWithDefaults) {
    TempMachine machine;
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("LastSnapStyle", ""), "");
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("OpenPreview", "1"), "1");
    ASSERT_TRUE(TWRegistry::Write(TWRegistry::GetSectionGeneral(), "LastSnapStyle", "3"));
    EXPECT_STREQ(TWRegistry::ReadSectionGeneral("LastSnapStyle", ""), "3");
    EXPECT_STREQ(TWRegistry::Read("Other", "LastSnapStyle", "none"), "none");  // sections apart
}

TEST(TWPath, DirectoriesAndMadePaths) {
    EXPECT_STREQ(TWPath::GetDirectoryWithDrive("C:\\APP\\CAL.EXE"), "C:\\APP\\");
    EXPECT_STREQ(TWPath::GetDirectoryWithDrive("D:CAL.EXE"), "D:");
    EXPECT_STREQ(TWPath::GetDirectoryWithDrive("CAL.EXE"), "");
    EXPECT_STREQ(TWPath::MakePath("C:\\APP", "ZQV1.BMP", ""), "C:\\APP\\ZQV1.BMP");
    EXPECT_STREQ(TWPath::MakePath("C:\\APP\\", "STYLE", "ZNT"), "C:\\APP\\STYLE.ZNT");
    EXPECT_STREQ(TWPath::MakePath("C:\\APP\\", "STYLE", ".ZNT"), "C:\\APP\\STYLE.ZNT");
}

TEST(TWDib, ABitmapFileLoadsWithItsSizeAndColours) {
    TempMachine machine;
    platform::gdi::Dib dib;
    dib.width = 5;
    dib.height = 3;
    dib.bitCount = 8;
    dib.colors = {RGBQUAD{0, 0, 255, 0}, RGBQUAD{0, 255, 0, 0}};
    dib.bits.assign(dib.Stride() * 3, 1);
    ASSERT_TRUE(platform::gdi::WriteBmpFile(dib, machine.c() / "PIC.BMP"));

    HGLOBAL loaded = LoadDIB("C:\\PIC.BMP");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(DIBWidth(loaded), 5);
    EXPECT_EQ(DIBHeight(loaded), 3);
    HPALETTE palette = CreateDIBPalette(loaded);
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY first{};
    EXPECT_EQ(GetPaletteEntries(palette, 0, 1, &first), 1u);
    EXPECT_EQ(first.peRed, 255);
    HBITMAP bitmap = DIBToBitmap(loaded, palette);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 5);
    DeleteObject(bitmap);
    DeleteObject(palette);
    DestroyDIB(loaded);

    EXPECT_EQ(LoadDIB("C:\\MISSING.BMP"), nullptr);
    {
        std::ofstream text(machine.c() / "NOTBMP.BMP");
        text << "not a bitmap at all";
    }
    EXPECT_EQ(LoadDIB("C:\\NOTBMP.BMP"), nullptr);
}
