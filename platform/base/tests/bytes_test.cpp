// The patch writes little-endian fields inside its bytes and nothing beyond.
#include <base/bytes.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::base::BytePatch;

TEST(BytePatch, WritesLittleEndianFieldsThatFitAndNothingThatDoesNot)
{
    std::vector<uint8_t> bytes(8, 0xEE);
    BytePatch patch(bytes);
    EXPECT_TRUE(patch.U32(0, 0x04030201));
    EXPECT_TRUE(patch.U16(4, 0x0605));
    EXPECT_TRUE(patch.U8(7, 0x08));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0xEE, 8}));
    struct Case {
        const char* what;
        uint64_t offset;
        size_t length;
    } cases[] = {
        {"a word over the end", 7, 2},
        {"a double word over the end", 5, 4},
        {"a byte at the end", 8, 1},
        {"an offset that wraps", UINT64_MAX - 1, 4},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = bytes;
        const bool written = c.length == 1   ? patch.U8(c.offset, 0)
                             : c.length == 2 ? patch.U16(c.offset, 0)
                                             : patch.U32(c.offset, 0);
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(bytes, before) << c.what;
    }
}
