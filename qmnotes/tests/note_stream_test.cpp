// The note stream, written and read through an archive on a memory file: no
// window (the machine gives the code page of the wide string form).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "note_doc.h"
#include "note_view.h"
#include "temp_machine.h"

namespace {

using Bytes = std::vector<BYTE>;

class NoteStreamTest : public ::testing::Test {
protected:
    platform::machine::testing::TempMachine machine_;

    void SetUp() override
    {
        CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
        CNoteView::m_crTextColor = RGB(0, 0, 0);
        CNoteView::m_crBkgColor = RGB(255, 255, 0);
    }

    // Stores what write puts into an archive and returns the file's bytes.
    template <typename F>
    static Bytes Store(F write)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            write(ar);
            ar.Close();
        }
        Bytes bytes(file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    // Loads the bytes into doc; the cause of the archive error, or -1 when none.
    static int Load(CNoteDoc& doc, Bytes bytes)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        try {
            CArchive ar(&file, CArchive::load);
            doc.Serialize(ar);
            ar.Close();
        } catch (CArchiveException* e) {
            const int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }
};

void Append(Bytes& b, std::initializer_list<int> v)
{
    for (int x : v) b.push_back(static_cast<BYTE>(x));
}
void AppendU32(Bytes& b, DWORD v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void AppendText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// An empty text, height -12 weight 700 italic, then the face name bytes as
// given (length form included), then the colours.
Bytes Stream(const Bytes& face, DWORD text, DWORD bkg)
{
    Bytes b;
    AppendU32(b, 0);
    AppendU32(b, static_cast<DWORD>(-12));
    AppendU32(b, 0);
    AppendU32(b, 0);
    AppendU32(b, 0);
    AppendU32(b, 700);
    Append(b, {1, 0, 0, 0, 0, 0, 0, 0x22});
    b.insert(b.end(), face.begin(), face.end());
    AppendU32(b, text);
    AppendU32(b, bkg);
    return b;
}

TEST_F(NoteStreamTest, HiWithTheFirstStartFormatIsTheExact48Bytes)
{
    CNoteDoc doc;
    const Bytes bytes = Store([&](CArchive& ar) {
        CEditView::WriteRawText(ar, "Hi");
        doc.SerializeFormat(ar);
    });
    Bytes expected = {0x02, 0, 0, 0, 0x48, 0x69, 0xF0, 0xFF, 0xFF, 0xFF};
    expected.resize(expected.size() + 12, 0);       // width, escapement, orientation
    Append(expected, {0x90, 0x01, 0, 0});           // weight 400
    expected.resize(expected.size() + 8, 0);        // italic .. pitch and family
    Append(expected, {0x05, 'A', 'r', 'i', 'a', 'l', 0, 0, 0, 0, 0xFF, 0xFF, 0, 0});
    EXPECT_EQ(bytes, expected);

    // Without a view the note is empty: 4 + 28 + 1 + 5 + 8 bytes.
    const Bytes empty = Store([&](CArchive& ar) { doc.Serialize(ar); });
    ASSERT_EQ(empty.size(), 46u);
    EXPECT_EQ(Bytes(empty.begin() + 4, empty.end()), Bytes(expected.begin() + 6, expected.end()));
}

TEST_F(NoteStreamTest, SavingRecordsTheApplicationsCurrentFontAndColours)
{
    CNoteDoc doc;  // made while the first-start values were current
    EXPECT_EQ(doc.m_lfFont.lfHeight, -16);
    EXPECT_EQ(doc.m_crBkg, RGB(255, 255, 0));

    // Another note changed the font and colours since.
    std::strcpy(CNoteView::m_lfDisplayFont.lfFaceName, "Courier New");
    CNoteView::m_lfDisplayFont.lfHeight = -20;
    CNoteView::m_crTextColor = RGB(1, 2, 3);
    const Bytes bytes = Store([&](CArchive& ar) { doc.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 4u + 28 + 1 + 11 + 8);
    EXPECT_EQ(bytes[4], 0xEC);
    EXPECT_EQ(bytes[32], 11);
    EXPECT_EQ(std::string(bytes.begin() + 33, bytes.begin() + 44), "Courier New");
    EXPECT_EQ(Bytes(bytes.begin() + 44, bytes.begin() + 48), (Bytes{1, 2, 3, 0}));
    EXPECT_EQ(doc.m_crText, RGB(1, 2, 3));
}

TEST_F(NoteStreamTest, CraftedStreamsLoadOrFailWithTheFileError)
{
    const std::string longName(40, 'x');
    Bytes oneByte = {5};
    AppendText(oneByte, "Arial");
    Bytes longOneByte = {40};
    AppendText(longOneByte, longName);
    Bytes wordForm = {0xFF, 7, 0};
    AppendText(wordForm, "Verdana");
    Bytes wideForm = {0xFF, 0xFE, 0xFF, 4};
    for (char c : std::string("Tahoma").substr(0, 4)) Append(wideForm, {c, 0});
    Bytes hugeDword = {0xFF, 0xFF, 0xFF};
    AppendU32(hugeDword, 0xFFFFFFF0);

    Bytes textPastEnd;
    AppendU32(textPastEnd, 100);
    AppendText(textPastEnd, "abc");
    Bytes textTooLong;
    AppendU32(textTooLong, 0xFFFFFFFF);
    Bytes textFarPastEnd;
    AppendU32(textFarPastEnd, 0x7FFFFFF0);
    AppendText(textFarPastEnd, "abc");
    Bytes good = Stream(oneByte, RGB(10, 20, 30), RGB(200, 100, 50));
    Bytes cutInHead(good.begin(), good.begin() + 20);
    Bytes cutInColours(good.begin(), good.end() - 2);

    struct Case {
        const char* name;
        Bytes bytes;
        int cause;  // -1: loads
        std::string face;
    } cases[] = {
        {"one length byte", good, -1, "Arial"},
        {"name above 31 cut", Stream(longOneByte, 1, 2), -1, longName.substr(0, 31)},
        {"word length form", Stream(wordForm, 1, 2), -1, "Verdana"},
        {"wide string form", Stream(wideForm, 1, 2), -1, "Taho"},
        {"name length past the end", Stream(hugeDword, 1, 2), CArchiveException::endOfFile, ""},
        {"text length past the end", textPastEnd, CArchiveException::endOfFile, ""},
        {"text above the edit maximum", textTooLong, CArchiveException::generic, ""},
        {"text far above the edit maximum", textFarPastEnd, CArchiveException::generic, ""},
        {"cut in the font head", cutInHead, CArchiveException::endOfFile, ""},
        {"cut in the colours", cutInColours, CArchiveException::endOfFile, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CNoteDoc doc;
        ASSERT_EQ(Load(doc, c.bytes), c.cause);
        if (c.cause != -1) {
            // A failed load leaves the application's font alone.
            EXPECT_STREQ(CNoteView::m_lfDisplayFont.lfFaceName, "Arial");
            EXPECT_EQ(CNoteView::m_lfDisplayFont.lfHeight, -16);
            continue;
        }
        EXPECT_EQ(std::string(doc.m_lfFont.lfFaceName), c.face);
        EXPECT_EQ(doc.m_lfFont.lfHeight, -12);
        EXPECT_EQ(doc.m_lfFont.lfWeight, 700);
        EXPECT_EQ(doc.m_lfFont.lfItalic, 1);
        EXPECT_EQ(doc.m_lfFont.lfPitchAndFamily, 0x22);
        // The loaded format becomes the application's current one.
        EXPECT_STREQ(CNoteView::m_lfDisplayFont.lfFaceName, c.face.c_str());
        EXPECT_EQ(CNoteView::m_crTextColor, doc.m_crText);
        EXPECT_EQ(CNoteView::m_crBkgColor, doc.m_crBkg);
        EXPECT_TRUE(doc.IsModified());
    }
    CNoteDoc doc;
    ASSERT_EQ(Load(doc, good), -1);
    EXPECT_EQ(doc.m_crText, RGB(10, 20, 30));
    EXPECT_EQ(doc.m_crBkg, RGB(200, 100, 50));
}

}  // namespace
