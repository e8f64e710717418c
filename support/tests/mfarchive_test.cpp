#include "lh5_memory.h"
#include "multi_file_archive.h"
#include "multi_file_entry.h"
#include "xexception.h"

#include "temp_machine.h"

#include <base/bytes.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using platform::base::BytePatch;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;

namespace {

using Bytes = std::vector<BYTE>;

Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Bytes that do not pack, so that stored and packed sizes stay near the data's.
Bytes Noise(size_t n)
{
    std::mt19937 rng(7);
    Bytes b(n);
    for (BYTE& x : b) x = static_cast<BYTE>(rng());
    return b;
}

DWORD Check(const Bytes& b)
{
    CCrc32 crc(0);
    crc.Update(b.data(), b.size());
    return crc.m_value;
}

// One member as the test lays it out, byte by byte at the format's offsets.
struct Member {
    std::string name;
    Bytes data;
    DWORD method = 2;
    std::optional<DWORD> check{};    // default: the data's check value
    std::optional<Bytes> stored{};    // default: the data, stored or packed
    std::optional<DWORD> unpacked{};  // default: the data's size
    DWORD time = 1000000000;
    WORD destination = 0;
    WORD attributes = 0x20;
    WORD continuation = 0;
    const char* tag = "mfen";
};

Bytes VolumeHeader()
{
    return {'m', 'f', 'l', 'h', 1, 0, 8, 0};
}

// The members behind one archive header; cuts (offsets into the member
// stream) start further volumes, each with its own archive header.
std::vector<Bytes> Layout(const std::vector<Member>& members, const std::vector<size_t>& cuts = {})
{
    Bytes stream;
    for (const Member& m : members) {
        Bytes stored = m.stored ? *m.stored : m.method == 3 ? Lh5Encode(m.data) : m.data;
        Bytes h(346, 0);
        BytePatch put(h);
        std::copy(m.tag, m.tag + 4, h.begin());
        put.U16(4, 1);
        put.U16(6, 346);
        put.U32(8, m.time);
        std::copy(m.name.begin(), m.name.end(), h.begin() + 16);
        put.U32(276, m.unpacked.value_or(static_cast<DWORD>(m.data.size())));
        put.U32(280, static_cast<DWORD>(stored.size()));
        put.U32(284, m.check.value_or(Check(m.data)));
        put.U32(292, m.method);
        put.U16(300, m.destination);
        put.U16(302, m.attributes);
        put.U16(304, m.continuation);
        stream.insert(stream.end(), h.begin(), h.end());
        stream.insert(stream.end(), stored.begin(), stored.end());
    }
    std::vector<Bytes> volumes;
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(stream.size());
    for (size_t end : ends) {
        Bytes v = VolumeHeader();
        v.insert(v.end(), stream.begin() + from, stream.begin() + end);
        volumes.push_back(v);
        from = end;
    }
    return volumes;
}

// Goes on in the next volume as the setup's source item does: when the
// current member's continuation flag is set.
class VolumeArchive : public CMultiFileArchive {
public:
    BOOL OnEndOfVolume() override
    {
        return ReadOnInNextVolume(GetPathName());
    }
    void OnProgress() override
    {
        ++progress;
        if (cancelAt && progress == cancelAt) CMultiFileArchive::Abort();
    }
    int progress = 0;
    int cancelAt = 0;
};

class MultiFileArchiveTest : public ::testing::Test {
protected:
    // Writes the volumes as TEST.AR1, TEST.AR2, ...
    void Write(const std::vector<Bytes>& volumes)
    {
        for (size_t i = 0; i < volumes.size(); ++i) {
            std::string name = "TEST.AR" + std::to_string(i + 1);
            std::ofstream(machine.c() / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(volumes[i].data()), volumes[i].size());
        }
    }
    std::string Out(const char* name) { return ReadHostFile(machine.c() / name); }

    // Extracts every member to C:\OUT<n>; returns the names read.
    std::vector<std::string> ExtractAll(VolumeArchive& archive)
    {
        std::vector<std::string> names;
        CMultiFileEntry entry(archive);
        while (archive.NextEntry(entry, FALSE)) {
            names.push_back(static_cast<LPCTSTR>(entry.m_header.StoredName()));
            std::string out = "C:\\OUT" + std::to_string(names.size());
            entry.SetOutputName(out.c_str());
            archive.Extract(entry);
        }
        return names;
    }

    TempMachine machine;
};

// The cause of the CMultiFileException (or CFileException, as 100 + cause)
// that body throws; 0 for a user exception, -1 for none.
template <typename Body>
int Failure(Body body)
{
    try {
        body();
    } catch (CMultiFileException* e) {
        int cause = e->m_nCause;
        e->Delete();
        return cause;
    } catch (CFileException* e) {
        int cause = 100 + e->m_cause;
        e->Delete();
        return cause;
    } catch (CUserException* e) {
        e->Delete();
        return 0;
    }
    return -1;
}

TEST_F(MultiFileArchiveTest, ExtractsStoredAndPackedMembersWithTimeAndAttributes)
{
    Bytes text;
    for (int i = 0; i < 30000; ++i) text.push_back(static_cast<BYTE>("calendar "[i % 9] + (i % 1000 == 0)));
    Write(Layout({{.name = "README.TXT", .data = ToBytes("plain"), .time = 800000000, .attributes = 0x21},
                  {.name = "EMPTY.DAT", .data = {}},
                  {.name = "TIDEWICK.EXE", .data = text, .method = 3, .destination = 2},
                  {.name = "ZEROS.BIN", .data = Bytes(5000, 0), .method = 3},
                  {.name = "NOISE.BIN", .data = Noise(30000), .method = 3}}));
    VolumeArchive archive;
    archive.Open("C:\\TEST.AR1");
    EXPECT_EQ(archive.m_firstEntryOffset, 8u);
    EXPECT_EQ(ExtractAll(archive), (std::vector<std::string>{"README.TXT", "EMPTY.DAT", "TIDEWICK.EXE", "ZEROS.BIN", "NOISE.BIN"}));
    EXPECT_EQ(Out("OUT1"), "plain");
    EXPECT_EQ(Out("OUT2"), "");
    EXPECT_EQ(ToBytes(Out("OUT3")), text);
    EXPECT_EQ(ToBytes(Out("OUT4")), Bytes(5000, 0));
    EXPECT_EQ(archive.m_pMethod, nullptr);
    EXPECT_EQ(archive.m_pCurrentEntry, nullptr);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus("C:\\OUT1", status));
    EXPECT_EQ(status.m_mtime.GetTime(), 800000000);
    EXPECT_EQ(status.m_attribute, 0x21);
    EXPECT_EQ(ToBytes(Out("OUT5")), Noise(30000));
    EXPECT_GE(archive.progress, 7);  // the 4096-byte blocks of about 30 KB of packed noise
}

TEST_F(MultiFileArchiveTest, HeaderOnlyArchiveHasNoMember)
{
    Write({VolumeHeader()});
    VolumeArchive archive;
    archive.Open("C:\\TEST.AR1");
    EXPECT_TRUE(ExtractAll(archive).empty());
}

TEST_F(MultiFileArchiveTest, MemberRunsOnIntoTheNextVolumeOnlyWhenFlagged)
{
    Bytes data = Noise(20000);
    for (DWORD method : {2u, 3u}) {
        std::vector<Member> members = {{.name = "BIG.DAT", .data = data, .method = method, .continuation = 1},
                                       {.name = "NEXT.TXT", .data = ToBytes("after")}};
        Write(Layout(members, {346 + 5000}));
        {
            VolumeArchive archive;
            archive.Open("C:\\TEST.AR1");
            EXPECT_EQ(ExtractAll(archive), (std::vector<std::string>{"BIG.DAT", "NEXT.TXT"}));
            EXPECT_EQ(ToBytes(Out("OUT1")), data);
            EXPECT_EQ(Out("OUT2"), "after");
            EXPECT_EQ(archive.GetPathName(), "c:\\test.ar2");
        }
        members[0].continuation = 0;
        Write(Layout(members, {346 + 5000}));
        VolumeArchive archive;
        archive.Open("C:\\TEST.AR1");
        // Stored data stops short: end of file, for the packed stream too,
        // never zeros read in place of the missing bytes.
        EXPECT_EQ(Failure([&] { ExtractAll(archive); }), 100 + CFileException::endOfFile) << method;
    }
}

TEST_F(MultiFileArchiveTest, FailuresRaiseTheReadersErrors)
{
    Bytes good = ToBytes("good data");
    Bytes whole = Layout({{.name = "A", .data = good}})[0];
    Bytes cut(whole.begin(), whole.end() - 3);  // the stored data three bytes short
    Bytes text = ToBytes("a line of text, a line of text, a line of text");
    Bytes packed = Lh5Encode(text);
    Bytes padded = packed;
    padded.push_back(0);  // one stored byte more than the stream needs
    Bytes two = Layout({{.name = "A", .data = good}, {.name = "B", .data = good}})[0];
    size_t second = 8 + 346 + good.size();  // where B's header starts
    Bytes packedTwo = Layout({{.name = "A", .data = text, .method = 3}, {.name = "B", .data = good}})[0];
    struct Case {
        const char* name;
        std::vector<Bytes> volumes;
        int failure;
    } cases[] = {
        {"short archive header", {Bytes{'m', 'f', 'l', 'h', 1}}, 100 + CFileException::endOfFile},
        {"foreign tag", {Bytes{'M', 'F', 'L', 'H', 1, 0, 8, 0}}, CMultiFileException::notArchive},
        {"entry tag", Layout({{.name = "A", .data = good, .tag = "mfex"}}), CMultiFileException::noEntryHeader},
        {"method 4", Layout({{.name = "A", .data = good, .method = 4}}), CMultiFileException::unknownMethod},
        {"check value", Layout({{.name = "A", .data = good, .check = 0x1234}}), CMultiFileException::crcMismatch},
        {"corrupt table", Layout({{.name = "A", .data = good, .method = 3, .stored = Bytes{0, 1, 0xA0, 0, 0, 0}}}),
         CMultiFileException::corruptTable},
        {"short stored data", {cut}, 100 + CFileException::endOfFile},
        // Cut inside the next entry header: damage, not the end of the archive.
        {"one byte of a header", {Bytes(two.begin(), two.begin() + second + 1)}, CMultiFileException::noEntryHeader},
        {"345 bytes of a header", {Bytes(two.begin(), two.begin() + second + 345)}, CMultiFileException::noEntryHeader},
        {"packed data cut", {Bytes(packedTwo.begin(), packedTwo.begin() + 8 + 346 + packed.size() - 2)},
         100 + CFileException::endOfFile},
        {"stored size larger than the stream", Layout({{.name = "A", .data = text, .method = 3, .stored = padded}, {.name = "B", .data = good}}),
         CMultiFileException::corruptTable},
        {"stored size larger, nothing to unpack", Layout({{.name = "A", .data = {}, .method = 3, .stored = Bytes{0, 0}}}),
         CMultiFileException::corruptTable},
    };
    for (Case& c : cases) {
        Write(c.volumes);
        VolumeArchive archive;
        EXPECT_EQ(Failure([&] {
                      archive.Open("C:\\TEST.AR1");
                      ExtractAll(archive);
                  }),
                  c.failure)
            << c.name;
        EXPECT_EQ(archive.m_pMethod, nullptr) << c.name;
        EXPECT_EQ(archive.m_pCurrentEntry, nullptr) << c.name;
    }
    // Data that ends early names the volume it ended in.
    Write({cut});
    VolumeArchive archive;
    archive.Open("C:\\TEST.AR1");
    try {
        ExtractAll(archive);
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_STREQ(e->m_strFileName, "C:\\TEST.AR1");
        e->Delete();
    }
}

TEST_F(MultiFileArchiveTest, FailedRunClosesTheOutputUnstampedAndMismatchStampsIt)
{
    struct Case {
        Member member;
        int failure;
        bool stamped;
    } cases[] = {
        {{.name = "A", .data = ToBytes("abc"), .method = 3, .stored = Bytes{0, 1, 0xA0, 0, 0, 0}, .time = 5},
         CMultiFileException::corruptTable, false},
        {{.name = "A", .data = ToBytes("abc"), .check = 7, .time = 5}, CMultiFileException::crcMismatch, true},
    };
    for (const Case& c : cases) {
        Write(Layout({c.member}));
        // The framework opens in compatibility mode exclusively: one archive at a time.
        VolumeArchive archive;
        archive.Open("C:\\TEST.AR1");
        CMultiFileEntry entry(archive);
        ASSERT_TRUE(archive.NextEntry(entry, FALSE));
        entry.SetOutputName("C:\\OUT");
        EXPECT_EQ(Failure([&] { archive.Extract(entry); }), c.failure);
        EXPECT_FALSE(entry.IsOpen());
        EXPECT_EQ(archive.m_pMethod, nullptr);
        CFileStatus status;
        ASSERT_TRUE(CFile::GetStatus("C:\\OUT", status));
        EXPECT_EQ(status.m_mtime.GetTime() == 5, c.stamped) << c.failure;
    }
    EXPECT_EQ(Out("OUT"), "abc");
}

TEST_F(MultiFileArchiveTest, CancelledExtractionIsAUserException)
{
    Bytes data = Noise(100000);
    for (DWORD method : {2u, 3u}) {
        Write(Layout({{.name = "A", .data = data, .method = method}}));
        VolumeArchive archive;
        archive.cancelAt = 2;
        archive.Open("C:\\TEST.AR1");
        EXPECT_EQ(Failure([&] { ExtractAll(archive); }), 0) << method;
        // The stored method does not look at the flag: it copies to the end.
        if (method == 2) {
            EXPECT_EQ(ToBytes(Out("OUT1")), data);
        }
        EXPECT_EQ(archive.m_pMethod, nullptr);
    }
}

TEST_F(MultiFileArchiveTest, UncheckedMembersAndFullNameFields)
{
    std::string longName(260, 'N');
    Write(Layout({{.name = longName, .data = ToBytes("zz"), .check = 0}}));
    VolumeArchive archive;
    archive.Open("C:\\TEST.AR1");
    CMultiFileEntry entry(archive);
    ASSERT_TRUE(archive.NextEntry(entry, FALSE));
    EXPECT_EQ(std::string(entry.m_header.StoredName()), longName);
    EXPECT_EQ(entry.m_headerPosition, 8u + 346 + 2);
    entry.SetOutputName("C:\\OUT");
    archive.Extract(entry);
    EXPECT_EQ(Out("OUT"), "zz");
    EXPECT_FALSE(archive.NextEntry(entry, FALSE));
}

TEST(MultiFileArchiveNames, NextVolumeName)
{
    struct Case {
        const char* in;
        const char* out;
        BOOL formed;
    } cases[] = {
        {"D:\\SETUP\\TWWIN.AR1", "d:\\setup\\twwin.ar2", TRUE},
        {"disk9", "disk:", TRUE},
        {"", "", FALSE},
        {"LAST\xFF", "LAST\xFF", FALSE},
    };
    for (const Case& c : cases) {
        CString name = c.in;
        EXPECT_EQ(CMultiFileArchive::NextVolumeName(name), c.formed) << c.in;
        EXPECT_STREQ(name, c.out);
    }
}

}  // namespace

namespace {

TEST_F(MultiFileArchiveTest, SeekingWalkSkipsDataAndPlainFilesTakeTheSameExtraction)
{
    Write(Layout({{.name = "ONE", .data = Noise(5000)}, {.name = "TWO", .data = ToBytes("second"), .method = 3}}));
    {
        VolumeArchive archive;
        archive.Open("C:\\TEST.AR1");
        std::unique_ptr<CMultiFileEntry> entry(archive.NewEntry());
        EXPECT_EQ(entry->m_headerPosition, 8u);
        ASSERT_TRUE(archive.NextEntry(*entry, TRUE));
        ASSERT_TRUE(archive.NextEntry(*entry, TRUE));  // the first member's data is never read
        EXPECT_EQ(std::string(entry->m_header.StoredName()), "TWO");
        entry->SetOutputName("C:\\OUT");
        archive.Extract(*entry);
        EXPECT_EQ(Out("OUT"), "second");
        EXPECT_FALSE(archive.NextEntry(*entry, TRUE));
    }
    // A plain file goes through the stored method with a header made in memory.
    std::ofstream(machine.c() / "PLAIN.TXT", std::ios::binary) << "plain source file";
    CMultiFileArchive source;
    source.OpenRead("C:\\PLAIN.TXT");
    CMultiFileEntry entry;
    entry.SetStoredName("C:\\PLAIN.TXT");
    entry.ReadStoredFileStatus();
    EXPECT_EQ(entry.m_header.unpackedSize, 17u);
    entry.m_header.storedSize = entry.m_header.unpackedSize;
    entry.m_header.method = CMultiFileArchive::kMethodStored;
    entry.m_header.check = 0;
    entry.SetOutputName("C:\\COPY.TXT");
    source.Extract(entry);
    EXPECT_EQ(Out("COPY.TXT"), "plain source file");
}

}  // namespace
