// The CD-ROM extension's queries and the boot sector read over drive tables
// with and without the tags that describe what MS-DOS reports.
#include "temp_machine.h"

#include <dosint.h>

#include <gtest/gtest.h>

#include <fstream>

using platform::machine::Machine;
using platform::machine::MachineOptions;
using platform::machine::WindowsVersion;
using platform::machine::testing::TempMachine;

namespace {

// A Windows 3.1 machine with extra lines in its drive table.
class DosDrives : public ::testing::Test {
protected:
    void AddDrives(const std::string& lines) { tm.SetDrives(lines); }
    TempMachine tm{MachineOptions{WindowsVersion::Win31, 1252}};
};

struct Boot {
    bool read;
    BYTE media, fats;
};

Boot ReadBoot(char letter)
{
    BYTE sector[DOS_SECTOR_SIZE] = {};
    DOSREGS regs{WORD(letter - 'A'), 0, 1, 0, FALSE};
    DosInt25h(&regs, sector, sizeof sector);
    if (regs.carry) return {false, 0, 0};
    EXPECT_EQ(sector[510], 0x55);
    EXPECT_EQ(sector[511], 0xAA);
    return {true, sector[21], sector[16]};
}

}  // namespace

TEST_F(DosDrives, CdromExtensionCountsAndClaimsItsDrives)
{
    AddDrives("F=net,4,,1,0\nG=cd2,4,,1,1,mscdex\n");
    DOSREGS regs{0x1500, 0, 0, 0, FALSE};
    DosInt2Fh(&regs);
    EXPECT_EQ(regs.bx, 2);  // D: by its type, G: by its tag
    EXPECT_EQ(regs.cx, 3);
    for (auto [letter, claimed] : {std::pair{'D', true}, {'G', true}, {'C', false}, {'F', false}, {'Z', false}}) {
        regs = {0x150B, 0, WORD(letter - 'A'), 0, FALSE};
        DosInt2Fh(&regs);
        EXPECT_EQ(regs.ax != 0, claimed) << letter;
        EXPECT_EQ(regs.bx, 0xADAD);
    }
}

TEST_F(DosDrives, NoExtensionWhenNoDriveIsACdrom)
{
    AddDrives("D=cdrom,4,,1,1,nomscdex\n");
    DOSREGS regs{0x1500, 0, 0, 0, FALSE};
    DosInt2Fh(&regs);
    EXPECT_EQ(regs.bx, 0);
    regs = {0x150B, 0x1234, 3, 0, FALSE};
    DosInt2Fh(&regs);
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(regs.bx, 0x1234);
}

TEST_F(DosDrives, BootSectorsFromTypesAndTags)
{
    AddDrives("E=ram,6,,1,0\nH=hard,3,,1,0,boot=F8/1\nI=big,3,,1,0,boot=none\nJ=zip,2,,0,0\n");
    struct Case {
        char letter;
        Boot boot;
    } cases[] = {
        {'A', {true, 0xF0, 2}}, {'C', {true, 0xF8, 2}}, {'D', {false, 0, 0}}, {'E', {true, 0xF8, 1}},
        {'H', {true, 0xF8, 1}}, {'I', {false, 0, 0}},   {'J', {false, 0, 0}}, {'Q', {false, 0, 0}},
    };
    for (const Case& c : cases) {
        Boot b = ReadBoot(c.letter);
        EXPECT_EQ(b.read, c.boot.read) << c.letter;
        EXPECT_EQ(b.media, c.boot.media) << c.letter;
        EXPECT_EQ(b.fats, c.boot.fats) << c.letter;
    }
}

TEST_F(DosDrives, ReadIntoTooSmallABufferFails)
{
    BYTE sector[100] = {};
    DOSREGS regs{2, 0, 1, 0, FALSE};
    DosInt25h(&regs, sector, sizeof sector);
    EXPECT_TRUE(regs.carry);
}
