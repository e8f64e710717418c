#include "crc32.h"
#include "tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DWORD Check(const std::string& s)
{
    CCrc32 crc(0);
    crc.Update(s.data(), s.size());
    return crc.m_value;
}

TEST(Crc32, ArchiveValuesShiftBySix)
{
    EXPECT_EQ(Check("abc"), 0x3E105F31u);
    EXPECT_EQ(Check(""), 0u);
    EXPECT_EQ(Check(std::string(1000, '\0')), 0u);
    // The common CRC-32 of "abc" would be 0x352441C2.
    EXPECT_NE(Check("abc"), 0x352441C2u);
}

TEST(Crc32, PiecesGiveTheSameValueAsTheWhole)
{
    std::string text;
    for (int i = 0; i < 5000; ++i) text += static_cast<char>(i * 37 + i / 7);
    CCrc32 pieces(0);
    for (size_t pos = 0, step = 1; pos < text.size(); pos += step, step = step * 3 % 17 + 1)
        pieces.Update(text.data() + pos, std::min(step, text.size() - pos));
    EXPECT_EQ(pieces.m_value, Check(text));
    pieces.Update(text.data(), 0);
    EXPECT_EQ(pieces.m_value, Check(text));
}

TEST(Crc32, PiecesCheckedOnceFoldInAsTheBytesWould)
{
    std::string text;
    for (int i = 0; i < 70000; ++i) text += static_cast<char>(i * 31 + i / 11);
    // Piece sizes from one byte to past 2^16, on a running value not 0.
    CCrc32 appended(0), updated(0);
    appended.Update("xyz", 3);
    updated.Update("xyz", 3);
    size_t pos = 0;
    for (size_t size : {1u, 15u, 16u, 17u, 4096u, 12345u, 65537u}) {
        size = std::min(size, text.size() - pos);
        appended.Append(CCrc32::Of(text.data() + pos, size), size);
        updated.Update(text.data() + pos, size);
        EXPECT_EQ(appended.m_value, updated.m_value) << size;
        pos += size;
    }
    EXPECT_EQ(updated.m_value, [&] { CCrc32 c(0); c.Update("xyz", 3); c.Update(text.data(), pos); return c.m_value; }());
}

TEST(Tag, ComparesTheFourTagBytesOnly)
{
    CTag a, b;
    a.Set("mfen", 1, 346);
    b.Set("mfen", 2, 8);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Differs("mfen"));
    EXPECT_TRUE(a.Differs("MFEN"));
    BYTE bytes[8];
    a.Store(bytes);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 8), (std::vector<BYTE>{'m', 'f', 'e', 'n', 1, 0, 0x5A, 0x01}));
    CTag c;
    c.Load(bytes);
    EXPECT_EQ(c.m_version, 1);
    EXPECT_EQ(c.m_size, 346);
    c.CopyTag("mflh");
    EXPECT_FALSE(c.Equals(a));
    EXPECT_EQ(c.m_size, 346);
}

}  // namespace
