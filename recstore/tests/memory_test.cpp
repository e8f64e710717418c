#include "memory.h"

#include <recstore.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Memory, AllocationHonoursTheWholeSizeAndIsZeroFilled)
{
    for (DWORD size : {0u, 1u, 65535u, 65536u, 200000u}) {
        auto* p = static_cast<unsigned char*>(ztMemAlloc(size, nullptr));
        ASSERT_NE(p, nullptr) << size;
        for (DWORD i = 0; i < size; i += 997)
            ASSERT_EQ(p[i], 0) << size;
        if (size)
            std::memset(p, 0xAB, size);  // the sanitizer sees any short block
        ztMemFree(p, nullptr);
    }
    ztMemFree(nullptr, nullptr);
}

TEST(Memory, PoolBlocksAreNeverGivenBack)
{
    ASSERT_TRUE(platform::recstore::ReserveEmergencyPool());
    size_t before = platform::recstore::EmergencyPoolUsed();
    void* block = platform::recstore::AllocateFromPool(100);
    ASSERT_NE(block, nullptr);
    size_t after = platform::recstore::EmergencyPoolUsed();
    EXPECT_GT(after, before);
    ztMemFree(block, nullptr);
    EXPECT_EQ(platform::recstore::EmergencyPoolUsed(), after);
    EXPECT_EQ(platform::recstore::AllocateFromPool(platform::recstore::kEmergencyPoolSize), nullptr);
}

TEST(Memory, SecondSetupKeepsTheOnePool)
{
    BMcontext* a = BMWinSetup(20, 100);
    ASSERT_NE(a, nullptr);
    void* block = platform::recstore::AllocateFromPool(64);
    size_t used = platform::recstore::EmergencyPoolUsed();
    BMcontext* b = BMWinSetup(20, 100);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(platform::recstore::EmergencyPoolUsed(), used);  // not reserved anew
    ztMemFree(block, nullptr);
    BMuninit(a, BMFileUnset);
    BMuninit(b, BMFileUnset);
    ztMemFree(a, nullptr);
    ztMemFree(b, nullptr);
}

TEST(Memory, RstringConversions)
{
    rstring* r = cstringToRstring("hello", 7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(RstringAttribute(r), 7);
    EXPECT_EQ(RstringLength(r), 5);
    EXPECT_EQ(std::string(RstringText(r), 5), "hello");
    char* c = rstringToCstring(r);
    EXPECT_STREQ(c, "hello");
    ztMemFree(c, nullptr);
    ztMemFree(r, nullptr);

    unsigned char buffer[16];
    stringToRstringInPlace(0, "", -2, reinterpret_cast<rstring*>(buffer));
    c = rstringToCstring(reinterpret_cast<rstring*>(buffer));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c[0], 0);  // one byte, the NUL
    ztMemFree(c, nullptr);
    EXPECT_EQ(RstringAttribute(reinterpret_cast<rstring*>(buffer)), -2);

    // Longer than a length field can say: refused, never copied short of its allocation.
    std::string huge(70000, 'x');
    EXPECT_EQ(cstringToRstring(huge.c_str(), 0), nullptr);
    std::string fits(65535, 'y');
    r = cstringToRstring(fits.c_str(), 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(RstringLength(r), 65535);
    ztMemFree(r, nullptr);
}

}  // namespace
