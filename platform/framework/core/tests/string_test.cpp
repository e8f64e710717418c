#include <afx/string.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(CStringTest, ExtractionClipsToTheString) {
    const CString s("SETUP.EXE");
    struct Case { CString got; const char* want; } cases[] = {
        {s.Mid(6), "EXE"},       {s.Mid(-3, 5), "SETUP"}, {s.Mid(6, 99), "EXE"},
        {s.Mid(20), ""},         {s.Mid(2, -1), ""},      {s.Mid(9), ""},
        {s.Left(5), "SETUP"},    {s.Left(-1), ""},        {s.Left(40), "SETUP.EXE"},
        {s.Right(3), "EXE"},     {s.Right(0), ""},        {s.Right(40), "SETUP.EXE"},
        {s.SpanIncluding("ESTUP"), "SETUP"}, {s.SpanExcluding("."), "SETUP"},
        {s.SpanExcluding("#"), "SETUP.EXE"}, {s.SpanIncluding(""), ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST(CStringTest, SearchesGiveBytePositionsOrMinusOne) {
    const CString s("C:\\APP\\BIN\\A.DLL");
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.Find('\\', 3), 6);
    EXPECT_EQ(s.Find('\\', 40), -1);
    EXPECT_EQ(s.Find('Z'), -1);
    EXPECT_EQ(s.Find("BIN"), 7);
    EXPECT_EQ(s.Find("APP", 4), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 10);
    EXPECT_EQ(s.ReverseFind('/'), -1);
    EXPECT_EQ(s.FindOneOf("./"), 12);
    EXPECT_EQ(CString().Find('a'), -1);
}

TEST(CStringTest, TrimmingAndEditing) {
    CString s(" \t key = value \r\n");
    s.TrimLeft();
    EXPECT_STREQ(s, "key = value \r\n");
    s.TrimRight();
    EXPECT_STREQ(s, "key = value");
    CString q("\"quoted\"");
    q.TrimLeft('"');
    q.TrimRight('"');
    EXPECT_STREQ(q, "quoted");
    CString t("xxabcyx");
    t.TrimRight("xy");
    t.TrimLeft("x");
    EXPECT_STREQ(t, "abc");

    CString e("a|b|c");
    EXPECT_EQ(e.Replace('|', ','), 2);
    EXPECT_STREQ(e, "a,b,c");
    EXPECT_EQ(e.Replace(",", ", "), 2);
    EXPECT_STREQ(e, "a, b, c");
    EXPECT_EQ(e.Replace("", "x"), 0);
    EXPECT_EQ(e.Remove(' '), 2);
    EXPECT_STREQ(e, "a,b,c");
    EXPECT_EQ(e.Insert(1, "--"), 7);
    EXPECT_EQ(e.Insert(99, '!'), 8);
    EXPECT_STREQ(e, "a--,b,c!");
    EXPECT_EQ(e.Delete(1, 2), 6);
    EXPECT_EQ(e.Delete(4, 99), 4);
    EXPECT_STREQ(e, "a,b,");
    CString r("''''");
    EXPECT_EQ(r.Replace("''", "\""), 2);
    EXPECT_STREQ(r, "\"\"");
}

TEST(CStringTest, CaseAndComparison) {
    CString s("Tidewick 4.0");
    s.MakeUpper();
    EXPECT_STREQ(s, "TIDEWICK 4.0");
    s.MakeLower();
    EXPECT_STREQ(s, "tidewick 4.0");
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("b").Compare("B"), 0);
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE("a" != CString("b"));
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_STREQ(CString("x") + "y" + 'z' + CString("!"), "xyz!");
}

TEST(CStringTest, FormatIsNotLimitedToAFixedBuffer) {
    CString s;
    s.Format("%d|%s|%d", 3, "Program Files", -1);
    EXPECT_STREQ(s, "3|Program Files|-1");
    const std::string longText(5000, 'x');
    s.Format("[%s]", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    // Data given as an argument is never read as a format.
    s.Format("%s", "100%s%n");
    EXPECT_STREQ(s, "100%s%n");
}

TEST(CStringTest, BufferAccess) {
    CString s("abc");
    char* p = s.GetBuffer(10);
    std::strcpy(p, "longer text");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "longer text");
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    s.ReleaseBuffer(1);
    EXPECT_STREQ(s, "l");
}

TEST(CStringTest, ConstructionForms) {
    EXPECT_STREQ(CString('-', 3), "---");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_STREQ(CString(static_cast<LPCSTR>(NULL)), "");
    // A resource id that no module holds gives the empty string.
    EXPECT_STREQ(CString(MAKEINTRESOURCE(60000)), "");
    CString s;
    EXPECT_FALSE(s.LoadString(60000));
}

}  // namespace
