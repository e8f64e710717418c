#include "multi_file.h"

#include "temp_machine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using platform::machine::testing::TempMachine;

namespace {

// Records what the stream tells its subclass.
class RecordingFile : public CMultiFile {
public:
    void OnProgress() override { progress.push_back(GetLogicalPosition(kRead) + GetLogicalPosition(kWrite)); }
    BOOL OnEndOfVolume() override
    {
        ++endOfVolume;
        if (next.empty()) return TRUE;
        Close();
        OpenNextVolume(next.c_str());
        next.clear();
        return FALSE;
    }
    std::vector<LONG> progress;
    int endOfVolume = 0;
    std::string next;
};

class MultiFileTest : public ::testing::Test {
protected:
    std::string Put(const char* name, size_t n, char seed)
    {
        std::string bytes;
        for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(seed + i * 7 + i / 251);
        std::ofstream(machine.c() / name, std::ios::binary) << bytes;
        return bytes;
    }
    static DWORD Check(const std::string& s)
    {
        CCrc32 crc(0);
        crc.Update(s.data(), s.size());
        return crc.m_value;
    }
    TempMachine machine;
};

TEST_F(MultiFileTest, ReadsAreCutAtBlockBoundaries)
{
    std::string bytes = Put("A.BIN", 10000, 'a');
    RecordingFile file;
    file.m_blockSize = 4096;
    file.OpenRead("C:\\A.BIN");
    std::string got(10000, '\0');
    EXPECT_EQ(file.Read(got.data(), 4000), 4000u);
    EXPECT_TRUE(file.progress.empty());
    // From 4000 the first piece is 96 bytes, which ends the block.
    EXPECT_EQ(file.Read(got.data() + 4000, 96), 96u);
    EXPECT_EQ(file.progress, (std::vector<LONG>{4096}));
    EXPECT_EQ(file.Read(got.data() + 4096, 5904), 5904u);
    EXPECT_EQ(file.progress, (std::vector<LONG>{4096, 8192}));
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(file.m_check.m_value, Check(bytes));
    EXPECT_EQ(file.endOfVolume, 0);
    EXPECT_EQ(file.LeftInBlock(CMultiFile::kRead), 4096 - 10000 % 4096);
}

TEST_F(MultiFileTest, WithoutBlocksNothingIsCut)
{
    Put("A.BIN", 10000, 'a');
    RecordingFile file;
    file.OpenRead("C:\\A.BIN");
    std::string got(10000, '\0');
    EXPECT_EQ(file.Read(got.data(), 10000), 10000u);
    EXPECT_TRUE(file.progress.empty());
    EXPECT_EQ(file.LeftInBlock(CMultiFile::kRead), 0x7FFFFFFF);
    EXPECT_EQ(file.RemainingToLimit(CMultiFile::kRead), 0x7FFFFFFF - 10000);
    EXPECT_EQ(file.GetLogicalPosition(2), 0);
}

TEST_F(MultiFileTest, EndOfVolumeStopsOrContinuesInTheNextFile)
{
    std::string first = Put("V1.BIN", 5000, 'a');
    std::string second = Put("V2.BIN", 3000, 'q');
    {
        // The default answer stops: the count is short and the check value
        // covers exactly the bytes returned.
        RecordingFile file;
        file.m_blockSize = 4096;
        file.OpenRead("C:\\V1.BIN");
        std::string got(6000, '\0');
        EXPECT_EQ(file.Read(got.data(), 6000), 5000u);
        EXPECT_EQ(file.endOfVolume, 1);
        EXPECT_EQ(file.m_check.m_value, Check(first));
    }
    RecordingFile file;
    file.m_blockSize = 4096;
    file.next = "C:\\V2.BIN";
    file.OpenRead("C:\\V1.BIN");
    EXPECT_EQ(file.GetSavedPosition(CMultiFile::kRead), 0);
    std::string got(8000, '\0');
    EXPECT_EQ(file.Read(got.data(), 8000), 8000u);
    EXPECT_EQ(got, first + second);
    EXPECT_EQ(file.GetLogicalPosition(CMultiFile::kRead), 8000);
    EXPECT_EQ(file.GetSavedPosition(CMultiFile::kRead), 5000);
    EXPECT_EQ(file.progress, (std::vector<LONG>{4096}));
    EXPECT_EQ(file.m_check.m_value, Check(first + second));
    EXPECT_EQ(file.GetPathName(), "C:\\V2.BIN");
}

TEST_F(MultiFileTest, WritesFoldEveryByteAndReportBlocks)
{
    std::string bytes(9000, 'w');
    RecordingFile file;
    file.m_blockSize = 4096;
    file.OpenCreate("C:\\OUT.BIN");
    file.Write(bytes.data(), 9000);
    file.RawWrite("raw", 3);
    file.Close();
    EXPECT_EQ(file.progress, (std::vector<LONG>{4096, 8192}));
    EXPECT_EQ(file.GetLogicalPosition(CMultiFile::kWrite), 9000);
    EXPECT_EQ(file.m_check.m_value, Check(bytes));
    EXPECT_EQ(platform::machine::testing::ReadHostFile(machine.c() / "OUT.BIN"), bytes + "raw");
}

TEST_F(MultiFileTest, OpenFailuresAndShortExactReadsThrow)
{
    CPathFile file;
    int cause = -1;
    try {
        file.OpenRead("C:\\MISSING.BIN");
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPathName(), "");

    Put("SHORT.BIN", 10, 'a');
    file.OpenRead("C:\\SHORT.BIN");
    EXPECT_TRUE(file.IsOpen());
    char buffer[20];
    EXPECT_EQ(file.ReadExact(buffer, 4), 4u);
    cause = -1;
    try {
        file.ReadExact(buffer, 20);
    } catch (CFileException* e) {
        cause = e->m_cause;
        EXPECT_EQ(e->m_lOsError, -1);
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::endOfFile);
}

}  // namespace
