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

// The check value as the archive writer stepped it, one bit at a time.
DWORD SlowCheck(DWORD c, const unsigned char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        DWORD t = (c ^ p[i]) & 0xFF;
        for (int k = 0; k < 8; ++k) t = (t & 1) ? ~((t ^ 0x248EF9BEu) >> 1) : t >> 1;
        c = t ^ ((c & 0x3FFFFFC0u) >> 6);
    }
    return c;
}

TEST(Crc32, LongBuffersGiveWhatTheByteStepsGive)
{
    // Past the sizes that run as groups of blocks side by side, with the
    // rest after them, from several start values and at unaligned addresses.
    std::vector<unsigned char> bytes(70000);
    uint32_t x = 12345;
    for (unsigned char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 23);
    }
    for (size_t size : {2047u, 2048u, 2049u, 4096u, 16384u, 16385u + 2048u * 3, 65536u + 7}) {
        for (size_t offset : {0u, 1u, 13u}) {
            for (DWORD start : {0u, 0xFFFFFFFFu, 0x12345678u}) {
                CCrc32 crc(start);
                crc.Update(bytes.data() + offset, size);
                EXPECT_EQ(crc.m_value, SlowCheck(start, bytes.data() + offset, size)) << size << " " << offset << " " << start;
            }
        }
    }
    // One byte changed anywhere in a group changes the value.
    CCrc32 whole(0);
    whole.Update(bytes.data(), 4096);
    for (size_t at : {0u, 255u, 256u, 1000u, 2047u, 2048u, 4095u}) {
        std::vector<unsigned char> changed(bytes.begin(), bytes.begin() + 4096);
        changed[at] ^= 0x10;
        EXPECT_NE(CCrc32::Of(changed.data(), changed.size()), whole.m_value) << at;
    }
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
