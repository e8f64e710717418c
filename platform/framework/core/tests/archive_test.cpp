#include <afx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(CMemFile& file) {
    const DWORD n = file.GetLength();
    std::string out(n, '\0');
    file.SeekToBegin();
    file.Read(out.data(), n);
    return out;
}

void Fill(CMemFile& file, const std::string& bytes) {
    file.SetLength(0);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
}

TEST(ArchiveStrings, LengthFormsRoundTrip) {
    struct Case { int length; std::string prefix; } cases[] = {
        {0, std::string("\x00", 1)},
        {3, "\x03"},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, "\xFF\xFD\xFF"},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        CString text('n', c.length);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << text;
        }
        const std::string stored = Bytes(file);
        EXPECT_EQ(stored.size(), c.prefix.size() + static_cast<size_t>(c.length)) << c.length;
        EXPECT_EQ(stored.substr(0, c.prefix.size()), c.prefix) << c.length;
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CString loaded("previous");
        ar >> loaded;
        EXPECT_EQ(loaded.GetLength(), c.length);
        EXPECT_TRUE(loaded == text) << c.length;
    }
}

TEST(ArchiveStrings, UnicodeMarkerFormLoadsIntoTheCodePage) {
    struct Case { std::string bytes; const char* want; } cases[] = {
        {std::string("\xFF\xFE\xFF\x03" "a\0b\0c\0", 10), "abc"},
        {std::string("\xFF\xFE\xFF\x00", 4), ""},
        {std::string("\xFF\xFE\xFF\xFF\x01\x00" "A\0", 8), "A"},
        {std::string("\xFF\xFE\xFF\x02" "\xE9\x00" "\x3A\x26", 8), "\xE9?"},
    };
    for (const Case& c : cases) {
        CMemFile file;
        Fill(file, c.bytes);
        CArchive ar(&file, CArchive::load);
        CString loaded;
        ar >> loaded;
        EXPECT_STREQ(loaded, c.want);
    }
}

TEST(ArchiveStrings, ShortStreamsThrowEndOfFile) {
    const std::string damaged[] = {
        "",
        "\x05" "abc",
        "\xFF\x10",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "only a few bytes",  // claims 4 GB
        "\xFF\xFE\xFF\x02" "a",
    };
    for (const std::string& bytes : damaged) {
        CMemFile file;
        Fill(file, bytes);
        CArchive ar(&file, CArchive::load);
        CString loaded;
        int cause = -1;
        try {
            ar >> loaded;
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile) << bytes.size();
    }
}

TEST(ArchiveNumbers, LittleEndianByteByByte) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << static_cast<int>(7);
        EXPECT_TRUE(ar.IsStoring());
    }
    EXPECT_EQ(Bytes(file), std::string("\x12\x56\x34\xFE\xFF\xFF\xFF\xEF\xCD\xAB\x89\x07\x00\x00\x00", 15));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    BYTE b;
    WORD w;
    LONG l;
    DWORD d;
    int i;
    ar >> b >> w >> l >> d >> i;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(d, 0x89ABCDEFu);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(ar.GetFile(), &file);
    // A loading archive refuses to store.
    int cause = -1;
    try {
        ar << b;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::readOnly);
}

TEST(ArchiveText, LinesAndRawBytes) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteString("first\r\nsecond\nlast");
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString line;
    std::vector<std::string> lines;
    while (ar.ReadString(line)) lines.push_back(static_cast<LPCTSTR>(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "last"}));
}

class CNote : public CObject {
    DECLARE_SERIAL(CNote)
public:
    CString text;
    CNote* next = NULL;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << text;
            ar << next;
        } else {
            ar >> text;
            CObject* p = NULL;
            ar >> p;
            next = static_cast<CNote*>(p);
        }
    }
};
IMPLEMENT_SERIAL(CNote, CObject, 1)

TEST(ArchiveObjects, ClassOnceThenReferences) {
    CNote a, b;
    a.text = "a";
    b.text = "b";
    a.next = &b;
    b.next = &a;  // a cycle comes back as a cycle
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << &a << static_cast<CObject*>(NULL);
    }
    const std::string stored = Bytes(file);
    EXPECT_EQ(stored.substr(0, 11), std::string("\xFF\xFF\x01\x00\x05\x00" "CNote", 11));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CNote* loaded = NULL;
    CObject* none = &a;
    ar >> loaded >> none;
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->text, "a");
    ASSERT_NE(loaded->next, nullptr);
    EXPECT_STREQ(loaded->next->text, "b");
    EXPECT_EQ(loaded->next->next, loaded);
    EXPECT_EQ(none, nullptr);
    delete loaded->next;
    delete loaded;
}

TEST(ArchiveObjects, UnknownClassesAndSchemasAreRefused) {
    struct Case { std::string bytes; int cause; } cases[] = {
        {std::string("\xFF\xFF\x01\x00\x05\x00" "CNone", 11), CArchiveException::badClass},
        {std::string("\xFF\xFF\x02\x00\x05\x00" "CNote", 11), CArchiveException::badSchema},
        {std::string("\x05\x00", 2), CArchiveException::badIndex},
        {std::string("\x01\x80", 2), CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        CMemFile file;
        Fill(file, c.bytes);
        CArchive ar(&file, CArchive::load);
        int cause = -1;
        try {
            CObject* p = NULL;
            ar >> p;
            delete p;
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause);
    }
}

TEST(MemFile, GrowsSeeksAndReadsBack) {
    CMemFile file(16);
    file.Write("hello", 5);
    file.Seek(10, CFile::begin);
    file.Write("!", 1);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(Bytes(file), std::string("hello\0\0\0\0\0!", 11));
    file.Seek(-1, CFile::end);
    char c = 0;
    EXPECT_EQ(file.Read(&c, 4), 1u);
    EXPECT_EQ(c, '!');
    EXPECT_EQ(file.Read(&c, 1), 0u);
    int cause = -1;
    try {
        file.Seek(-20, CFile::current);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::badSeek);
    file.SetLength(2);
    EXPECT_EQ(Bytes(file), "he");

    BYTE fixed[4] = {'a', 'b', 'c', 'd'};
    CMemFile attached(fixed, sizeof fixed);
    EXPECT_EQ(attached.GetLength(), 4u);
    attached.Seek(4, CFile::begin);
    bool refused = false;
    try {
        attached.Write("e", 1);  // a fixed buffer cannot grow
    } catch (CMemoryException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

}  // namespace
