#include "temp_machine.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::machine::testing::TempMachine;

namespace {

class FileTest : public ::testing::Test {
protected:
    std::string HostBytes(const char* name) {
        std::ifstream in(machine.c() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void PutHostBytes(const char* name, const std::string& bytes) {
        std::ofstream out(machine.c() / name, std::ios::binary);
        out << bytes;
    }
    std::vector<std::string> TextLines(const char* path) {
        CStdioFile file(path, CFile::modeRead | CFile::typeText);
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line)) lines.push_back(static_cast<LPCTSTR>(line));
        return lines;
    }
    TempMachine machine;
};

// The cause and OS error of the exception that body throws, or -1, -1.
template <typename Body>
std::pair<int, LONG> FileError(Body body) {
    try {
        body();
    } catch (CFileException* e) {
        std::pair<int, LONG> got{e->m_cause, e->m_lOsError};
        e->Delete();
        return got;
    }
    return {-1, -1};
}

TEST_F(FileTest, TextModeWritesCrLfAndReadsLf) {
    {
        CStdioFile file("C:\\TEXT.TXT", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("one\ntwo\n");
        file.WriteString("three");
    }
    EXPECT_EQ(HostBytes("TEXT.TXT"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(TextLines("C:\\TEXT.TXT"), (std::vector<std::string>{"one", "two", "three"}));

    CStdioFile binary("C:\\TEXT.TXT", CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(binary.ReadString(line));
    EXPECT_STREQ(line, "one\r");
}

TEST_F(FileTest, TextModeRules) {
    struct Case { std::string bytes; std::vector<std::string> lines; } cases[] = {
        {"a\r\nb\x1A" "after\r\n", {"a", "b"}},     // Ctrl-Z ends the file
        {"\x1A" "hidden", {}},
        {"a\rb\r\n\r\n", {"a\rb", ""}},            // a lone CR stays
        {"last\r", {"last\r"}},
        {"\n\n", {"", ""}},
        {std::string(4095, 'x') + "\r\ny", {std::string(4095, 'x'), "y"}},
        {std::string(262143, 'x') + "\r\ny", {std::string(262143, 'x'), "y"}},  // CR LF across the read-ahead
        {"", {}},
    };
    for (const Case& c : cases) {
        PutHostBytes("RULES.TXT", c.bytes);
        EXPECT_EQ(TextLines("C:\\RULES.TXT"), c.lines) << c.bytes.substr(0, 20);
    }
}

TEST_F(FileTest, TextReadsOfEverySizeGiveWhatOneReadGives) {
    // Lines, lone CRs, CR LF pairs at every offset of the pieces and across
    // the read-ahead, and a Ctrl-Z that ends it all.
    std::string bytes, expected;
    for (int i = 0; i < 150000; ++i) {
        const char* piece = i % 7 == 0 ? "\r\n" : i % 11 == 0 ? "\rab" : i % 5 == 0 ? "\n" : "ab";
        bytes += piece;
        expected += i % 7 == 0 ? "\n" : piece;
    }
    bytes += std::string("tail\x1A") + "hidden";
    expected += "tail";
    PutHostBytes("PIECES.TXT", bytes);
    for (UINT size : {1u, 2u, 3u, 7u, 4096u, 65537u, 300000u}) {
        CStdioFile file("C:\\PIECES.TXT", CFile::modeRead | CFile::typeText);
        std::string got;
        std::vector<char> buf(size);
        for (UINT n; (n = file.Read(buf.data(), size)) != 0;) got.append(buf.data(), n);
        EXPECT_TRUE(got == expected) << size;
        EXPECT_EQ(file.GetPosition(), bytes.size() - 7) << size;  // before the Ctrl-Z
    }
}

TEST_F(FileTest, BinaryWritesKeptInTheBufferReachTheFileInOrder) {
    std::string expected;
    {
        CStdioFile file("C:\\KEPT.BIN", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
        // Small writes are kept, a large one passes them, a read or a seek
        // sees what was written before it.
        auto write = [&](const std::string& bytes) {
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            expected += bytes;
            EXPECT_EQ(file.GetPosition(), expected.size());
        };
        write("head");
        write(std::string(16384, 'a'));
        write(std::string(300000, 'b'));
        write(std::string(5, 'c'));
        EXPECT_EQ(file.GetLength(), expected.size());
        write(std::string(100, 'd'));
        file.SeekToBegin();
        char head[4];
        ASSERT_EQ(file.Read(head, 4), 4u);
        EXPECT_EQ(std::string(head, 4), "head");
        // Written over in the middle, then on at the end.
        file.Write("HEAD", 4);
        expected.replace(4, 4, "HEAD");
        EXPECT_EQ(file.GetPosition(), 8u);
        file.SeekToEnd();
        for (int i = 0; i < 100; ++i) file.Write("0123456789", 10), expected += "0123456789";
        file.Flush();
        EXPECT_TRUE(HostBytes("KEPT.BIN") == expected);
        file.Write("last", 4);
        expected += "last";
    }
    // The destructor wrote out the rest.
    EXPECT_TRUE(HostBytes("KEPT.BIN") == expected);
}

TEST_F(FileTest, AKeptWriteThatFailsLaterIsThrownOnceByTheCallThatWritesItOut) {
    // B: counts its free space: 16 clusters of 1024 bytes.
    fs::create_directories(machine.dir() / "small");
    machine.SetDrives("B=small,2,,1,0,2,512,*,16\r\n");
    std::string chunk(10000, 'x');
    struct Case {
        const char* name;
        std::function<void(CStdioFile&)> afterWrites;
    } cases[] = {
        {"the next write", [&](CStdioFile& f) { for (int i = 0; i < 40; ++i) f.Write(chunk.data(), 10000); }},
        {"Flush", [](CStdioFile& f) { f.Flush(); }},
        {"Close", [](CStdioFile& f) { f.Close(); }},
        {"a seek", [](CStdioFile& f) { f.SeekToBegin(); }},
    };
    for (const Case& c : cases) {
        CStdioFile file("B:\\FULL.BIN", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        // Each write fits in the buffer and so succeeds; together they do not fit on B:.
        file.Write(chunk.data(), 10000);
        file.Write(chunk.data(), 10000);
        EXPECT_EQ(FileError([&] { c.afterWrites(file); }).first, CFileException::diskFull) << c.name;
        // Heard of once: what was kept is gone, and the file closes.
        EXPECT_EQ(FileError([&] { file.Close(); }).first, -1) << c.name;
        EXPECT_EQ(file.m_hFile, CFile::hFileNull) << c.name;
        CFile::Remove("B:\\FULL.BIN");
    }
}

TEST_F(FileTest, BinaryReadsOfEverySizeGiveTheFileInOrder) {
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 7 + i / 256) & 0xFF);
    PutHostBytes("BLOCKS.BIN", bytes);
    CStdioFile file("C:\\BLOCKS.BIN", CFile::modeRead | CFile::typeBinary);
    // Small reads from the read-ahead, large ones past it, a seek between.
    const UINT sizes[] = {1, 3, 4095, 2, 4096, 10000, 1, 4097, 346, 8192, 17, 65536};
    std::string got;
    std::vector<char> buf(65536);
    for (UINT n : sizes) {
        UINT r = file.Read(buf.data(), n);
        got.append(buf.data(), r);
        EXPECT_EQ(file.GetPosition(), got.size());
        if (got.size() == 1 + 3 + 4095) {
            file.Seek(-5, CFile::current);
            got.resize(got.size() - 5);
        }
    }
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_TRUE(got == bytes);
    EXPECT_EQ(file.Read(buf.data(), 10), 0u);
}

TEST_F(FileTest, PeekAndStepBackAsTheScriptReaderDoes) {
    PutHostBytes("PEEK.INI", "[a]\r\n\r\nkey=1\r\n");
    CStdioFile file("C:\\PEEK.INI", CFile::modeRead | CFile::typeText);
    char c = 0;
    std::string seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(file.Read(&c, 1), 1u);
        file.Seek(-1, CFile::current);
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        seen += std::string(1, c) + "|" + static_cast<LPCTSTR>(line) + ";";
    }
    EXPECT_EQ(seen, "[|[a];\n|;k|key=1;");
    EXPECT_EQ(file.GetPosition(), 14u);  // positions count the file's bytes
    EXPECT_EQ(file.Read(&c, 1), 0u);

    char buf[4];
    file.SeekToBegin();
    EXPECT_STREQ(file.ReadString(buf, sizeof buf), "[a]");
    EXPECT_STREQ(file.ReadString(buf, sizeof buf), "\n");
}

TEST_F(FileTest, OpenFlagsOfTheSetupsFiles) {
    // typeBinary | modeCreate | modeReadWrite creates and truncates.
    PutHostBytes("DATA.BIN", "old contents");
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open("C:\\DATA.BIN", 0x9002));
        file.Write("ab\ncd", 5);
        EXPECT_EQ(file.GetLength(), 5u);
        file.SeekToBegin();
        char buf[8] = {};
        EXPECT_EQ(file.Read(buf, sizeof buf), 5u);
        EXPECT_STREQ(buf, "ab\ncd");
        EXPECT_STREQ(file.GetFileName(), "DATA.BIN");
    }
    EXPECT_EQ(HostBytes("DATA.BIN"), "ab\ncd");

    // typeBinary | modeRead opens in the compatibility mode, which shares with nobody.
    CStdioFile reader;
    ASSERT_TRUE(reader.Open("C:\\DATA.BIN", 0x8000));
    CFileException e;
    CFile second;
    EXPECT_FALSE(second.Open("C:\\DATA.BIN", CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(e.m_lOsError, ERROR_SHARING_VIOLATION);
    reader.Close();
    EXPECT_TRUE(second.Open("C:\\DATA.BIN", CFile::modeRead | CFile::shareDenyNone, &e));

    // Opening again lets go of the file opened before.
    second.Close();
    CStdioFile volume;
    ASSERT_TRUE(volume.Open("C:\\DATA.BIN", 0x8000));
    PutHostBytes("NEXT.BIN", "next");
    ASSERT_TRUE(volume.Open("C:\\NEXT.BIN", 0x8000));
    EXPECT_TRUE(second.Open("C:\\DATA.BIN", 0x8000, &e));
    second.Close();

    // modeCreate | modeNoTruncate keeps what is there.
    {
        CStdioFile keep("C:\\DATA.BIN", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                                          CFile::shareDenyNone | CFile::typeText);
        EXPECT_EQ(keep.GetLength(), 5u);
    }
    EXPECT_EQ(HostBytes("DATA.BIN"), "ab\ncd");
}

TEST_F(FileTest, FailuresCarryCauseErrorAndName) {
    CFileException e;
    CFile file;
    EXPECT_FALSE(file.Open("C:\\MISSING.TXT", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(e.m_strFileName, "C:\\MISSING.TXT");
    EXPECT_FALSE(file.Open("C:\\NO\\DIR\\A.TXT", CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::badPath);

    EXPECT_EQ(FileError([] { CFile f("C:\\MISSING.TXT", CFile::modeRead); }),
              (std::pair<int, LONG>{CFileException::fileNotFound, ERROR_FILE_NOT_FOUND}));
    PutHostBytes("A.TXT", "a");
    PutHostBytes("B.TXT", "b");
    EXPECT_EQ(FileError([] { CFile::Rename("C:\\A.TXT", "C:\\B.TXT"); }).first, CFileException::accessDenied);
    EXPECT_EQ(FileError([] { CFile::Remove("C:\\NONE.TXT"); }).first, CFileException::fileNotFound);
    CFile::Rename("C:\\A.TXT", "C:\\C.TXT");
    CFile::Remove("C:\\C.TXT");
    EXPECT_EQ(HostBytes("C.TXT"), "");
}

TEST_F(FileTest, StatusReadAndWritten) {
    PutHostBytes("STATUS.TXT", "12345");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus("C:\\STATUS.TXT", status));
    EXPECT_EQ(status.m_size, 5);
    EXPECT_STREQ(status.m_szFullName, "C:\\STATUS.TXT");
    EXPECT_EQ(status.m_attribute & CFile::readOnly, 0);
    EXPECT_FALSE(CFile::GetStatus("C:\\NOPE.TXT", status));

    ASSERT_TRUE(CFile::GetStatus("C:\\STATUS.TXT", status));
    status.m_mtime = CTime(841237509);
    status.m_attribute = CFile::readOnly;
    CFile::SetStatus("C:\\STATUS.TXT", status);
    CFileStatus after;
    ASSERT_TRUE(CFile::GetStatus("C:\\STATUS.TXT", after));
    EXPECT_EQ(after.m_mtime.GetTime(), 841237509);
    EXPECT_EQ(after.m_attribute & CFile::readOnly, CFile::readOnly);
    EXPECT_EQ(FileError([] { CFile::Remove("C:\\STATUS.TXT"); }).first, CFileException::accessDenied);

    // A read-only file's times change too: the attribute goes first.
    after.m_mtime = CTime(841237000);
    after.m_attribute = CFile::normal;
    CFile::SetStatus("C:\\STATUS.TXT", after);
    ASSERT_TRUE(CFile::GetStatus("C:\\STATUS.TXT", status));
    EXPECT_EQ(status.m_mtime.GetTime(), 841237000);
    EXPECT_EQ(status.m_attribute & CFile::readOnly, 0);
    CFile::Remove("C:\\STATUS.TXT");
}

TEST_F(FileTest, SeekLengthAndPosition) {
    CFile file("C:\\SEEK.BIN", CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Seek(-4, CFile::end), 6);
    char buf[4] = {};
    EXPECT_EQ(file.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "678");
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.SeekToEnd(), 4u);
    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 4);
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_EQ(HostBytes("SEEK.BIN"), "0123");
}

}  // namespace
