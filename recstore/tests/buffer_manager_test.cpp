#include "buffer_manager.h"

#include "record_state.h"
#include "test_swap.h"

#include <recstore.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>

namespace rs = platform::recstore;
namespace base = platform::base;
using rs::BlockKey;
using rs::test::MemorySwap;
using rs::test::TestContext;

namespace {

TEST(BufferManager, InitRefusesCountsItCannotHold)
{
    struct Case {
        uint16_t initial, maximum, swap;
        int expected;
    } cases[] = {
        {20, 20, 100, 0},
        {20, 30, 32767, 0},
        {20, 20, 32768, -1},  // more swap pages than the links can name
        {0, 20, 100, -1},     // no buffer at all
        {20, 19, 100, -1},    // fewer allowed than made at the start
    };
    for (const Case& c : cases) {
        TestContext t(c.initial, c.maximum, c.swap, /*init=*/false);
        EXPECT_EQ(t.Init(), c.expected) << c.initial << " " << c.maximum << " " << c.swap;
    }
    EXPECT_EQ(BMWinDebugSetup(0), nullptr);
    BMcontext* raised = BMWinSetup(5, 100);  // a maximum below 20 becomes 20
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(BMfieldWord(raised, BM_MAX_BUFFERS_OFFSET), 20);
    BMuninit(raised, BMFileUnset);
    ztMemFree(raised, nullptr);
}

TEST(BufferManager, NewBlocksAreZeroAndIdsStartAtSixteen)
{
    TestContext t(20, 20, 100);
    BMsetPointerTo(t.bm, 3, BlockKey(40, 7));
    auto* block = static_cast<uint8_t*>(BMslotAddress(t.bm, 3));
    ASSERT_NE(block, nullptr);
    for (uint32_t i = 0; i < rs::kPageSize; ++i)
        ASSERT_EQ(block[i], 0);
    EXPECT_EQ(BMgetID(t.bm), 16);
    EXPECT_EQ(BMgetID(t.bm), 17);
    EXPECT_EQ(BMgetID(t.bm), 18);
    EXPECT_EQ(BMfieldWord(t.bm, BM_SIXTEEN_OFFSET), 16);
    EXPECT_EQ(BMfieldWord(t.bm, BM_POINTER_COUNT_OFFSET), 20);
}

TEST(BufferManager, TheTwentyFirstBlockSwapsOutTheOldestAndReadsItBack)
{
    TestContext t(20, 20, 100);
    for (uint16_t page = 0; page < 19; ++page) {  // block 0 (the id bitmap) holds one buffer
        auto* b = t.Pin(1, BlockKey(30, page));
        b[0] = static_cast<uint8_t>(page + 1);
        BMmarkBufferDirty(t.bm, 1);
        BMreleasePointer(t.bm, 1);
    }
    EXPECT_EQ(t.swap.writes, 0);
    t.Pin(1, BlockKey(31, 0));  // no buffer free: the oldest released is block 0
    BMreleasePointer(t.bm, 1);
    EXPECT_EQ(BMfieldWord(t.bm, BM_SWAP_WRITES_OFFSET), 1);
    auto* b = t.Pin(2, BlockKey(0, 0));  // evicts 30:0, the next oldest, and reads block 0 back
    EXPECT_EQ(BMfieldWord(t.bm, BM_SWAP_WRITES_OFFSET), 2);
    EXPECT_EQ(BMfieldWord(t.bm, BM_SWAP_READS_OFFSET), 1);
    EXPECT_EQ(b[0], 0xFF);  // the id bitmap came back from the swap file
    BMreleasePointer(t.bm, 2);
    // Every page keeps its bytes through any amount of swapping.
    for (int round = 0; round < 3; ++round)
        for (uint16_t page = 0; page < 19; ++page)
            ASSERT_EQ(t.Pin(1, BlockKey(30, page))[0], page + 1);
}

TEST(BufferManager, ACleanBlockWithAValidCopyIsNotWrittenAgain)
{
    TestContext t(1, 1, 10);  // one buffer: every other pin evicts
    BMreleasePointer(t.bm, 0);
    auto* b = t.Pin(1, BlockKey(20, 0));
    b[5] = 9;
    BMmarkBufferDirty(t.bm, 1);
    BMreleasePointer(t.bm, 1);
    t.Pin(1, BlockKey(20, 1));  // writes 20:0
    int writes = t.swap.writes;
    t.Pin(1, BlockKey(20, 0));  // writes 20:1, reads 20:0
    EXPECT_EQ(t.swap.writes, writes + 1);
    BMreleasePointer(t.bm, 1);
    writes = t.swap.writes;
    t.Pin(1, BlockKey(20, 1));  // 20:0 is clean with a valid copy
    EXPECT_EQ(t.swap.writes, writes);
    EXPECT_EQ(t.Pin(1, BlockKey(20, 0))[5], 9);
}

struct Dropped {
    void* ctx = nullptr;
    int page = -1;
    int calls = 0;
};
void WINAPI RecordDrop(void* ctx, WORD page)
{
    auto* d = static_cast<Dropped*>(ctx);
    d->ctx = ctx;
    d->page = page;
    ++d->calls;
}

TEST(BufferManager, AnAbandonableBlockWithAnOwnerIsDroppedNotWritten)
{
    TestContext t(2, 2, 10);
    Dropped dropped;
    BMregisterCallback(t.bm, 25, &dropped, RecordDrop);
    t.Pin(1, BlockKey(25, 4))[0] = 1;
    BMmarkBufferDirty(t.bm, 1);
    BMmarkAbandonable(t.bm, BlockKey(25, 4));
    BMreleasePointer(t.bm, 1);
    t.Pin(0, 0);  // the bitmap becomes the newest released
    BMreleasePointer(t.bm, 0);
    t.Pin(1, BlockKey(26, 0));
    EXPECT_EQ(dropped.calls, 1);
    EXPECT_EQ(dropped.ctx, &dropped);
    EXPECT_EQ(dropped.page, 4);
    EXPECT_EQ(t.swap.writes, 0);
    EXPECT_EQ(t.Pin(2, BlockKey(25, 4))[0], 0);  // its contents were let go

    // Without an owner callback the same block is swapped like any other.
    TestContext u(2, 2, 10);
    u.Pin(1, BlockKey(25, 4))[0] = 1;
    BMmarkAbandonable(u.bm, BlockKey(25, 4));
    BMreleasePointer(u.bm, 1);
    u.Pin(0, 0);
    BMreleasePointer(u.bm, 0);
    u.Pin(1, BlockKey(26, 0));
    EXPECT_EQ(u.swap.writes, 1);
    EXPECT_EQ(u.Pin(2, BlockKey(25, 4))[0], 1);
}

TEST(BufferManager, ReleasedIdsLoseTheirBlocksAndAreHandedOutAgain)
{
    TestContext t(20, 20, 100);
    Dropped dropped;
    WORD a = BMgetID(t.bm), b = BMgetID(t.bm);
    ASSERT_EQ(a, 16);
    BMregisterCallback(t.bm, a, &dropped, RecordDrop);
    for (uint16_t page = 0; page < 3; ++page) {
        t.Pin(1, BlockKey(a, page))[0] = 7;
        BMmarkBufferDirty(t.bm, 1);
    }
    t.Pin(2, BlockKey(a, 0));
    BMreleaseID(t.bm, a);
    EXPECT_EQ(BMslotAddress(t.bm, 2), nullptr);  // the slot bound to it is empty now
    for (uint16_t page = 0; page < 3; ++page)
        EXPECT_EQ(t.Pin(1, BlockKey(a, page))[0], 0);
    EXPECT_EQ(BMgetID(t.bm), a);
    EXPECT_EQ(BMgetID(t.bm), b + 1);
    // The released id's callback is cleared: a drop under it calls nothing.
    BMmarkAbandonable(t.bm, BlockKey(a, 0));
    EXPECT_EQ(dropped.calls, 0);
}

TEST(BufferManager, BadSlotsAndUnknownKeysDoNothing)
{
    TestContext t(20, 20, 100);
    BMsetPointerTo(t.bm, 20, BlockKey(30, 0));
    BMsetPointerTo(t.bm, 0xFFFF, BlockKey(30, 0));
    BMmarkBufferDirty(t.bm, 5);
    BMmarkBufferDirty(t.bm, 99);
    BMreleasePointer(t.bm, 99);
    BMsetPointerToPointer(t.bm, 4, 9);  // slot 9 holds nothing
    EXPECT_EQ(BMslotAddress(t.bm, 4), nullptr);
    BMmarkAbandonable(t.bm, BlockKey(77, 1));
    BMabandonBlock(t.bm, BlockKey(77, 1));
    t.Pin(1, BlockKey(30, 0))[0] = 3;
    BMsetPointerToPointer(t.bm, 4, 1);
    EXPECT_EQ(BMslotAddress(t.bm, 4), BMslotAddress(t.bm, 1));
}

int ErrorExitValue(TestContext& t, void (*work)(TestContext&))
{
    jmp_buf exit;
    if (int value = setjmp(exit))
        return value;
    BM_ARM_ERROR_EXIT(t.bm, exit);
    work(t);
    return 0;
}

TEST(BufferManager, ExhaustionTakesTheErrorExit)
{
    {
        // Three swap pages, each the only copy of a block: the next swap-out has nowhere to go.
        TestContext t(1, 1, 3);
        BMreleasePointer(t.bm, 0);
        EXPECT_EQ(ErrorExitValue(t, [](TestContext& c) {
                      for (uint16_t page = 0; page < 10; ++page) {
                          c.Pin(1, BlockKey(20, page))[0] = 1;
                          BMmarkBufferDirty(c.bm, 1);
                          BMreleasePointer(c.bm, 1);
                      }
                  }),
                  1);
        EXPECT_EQ(t.swap.writes, 3);
    }
    {
        TestContext t(2, 2, 10);  // more slots than buffers, all pinned
        EXPECT_EQ(ErrorExitValue(t, [](TestContext& c) {
                      c.Pin(1, BlockKey(20, 0));
                      c.Pin(2, BlockKey(20, 1));
                      c.Pin(3, BlockKey(20, 2));
                  }),
                  1);
    }
    {
        TestContext t(1, 1, 10);
        BMreleasePointer(t.bm, 0);
        t.swap.failReads = true;  // a swap page that cannot be read back is not silently zero
        EXPECT_EQ(ErrorExitValue(t, [](TestContext& c) {
                      c.Pin(1, BlockKey(20, 0))[0] = 1;
                      BMmarkBufferDirty(c.bm, 1);
                      c.Pin(1, BlockKey(20, 1));
                      c.Pin(1, BlockKey(20, 0));
                  }),
                  1);
    }
    {
        TestContext t(20, 20, 10);
        EXPECT_EQ(ErrorExitValue(t, [](TestContext& c) {
                      for (int i = 0; i < 32768; ++i)
                          BMgetID(c.bm);
                  }),
                  1);
    }
}

TEST(BufferManagerDeathTest, AnUnarmedErrorExitEndsTheProcessWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestContext t(2, 2, 10);
            t.Pin(1, BlockKey(20, 0));
            t.Pin(2, BlockKey(20, 1));
            t.Pin(3, BlockKey(20, 2));
        },
        "every buffer is pinned");
}

TEST(BufferManager, AFailedSwapWriteMovesToAnotherPage)
{
    TestContext t(1, 1, 5);
    for (uint16_t page = 0; page < 3; ++page)  // swaps out block 0, then 20:0 and 20:1
        t.Pin(1, BlockKey(20, page));
    BMabandonBlock(t.bm, BlockKey(20, 0));  // frees swap page 1
    BMabandonBlock(t.bm, BlockKey(20, 1));  // frees swap page 2
    t.Pin(1, BlockKey(20, 2))[0] = 5;
    BMmarkBufferDirty(t.bm, 1);
    int writes = t.swap.writes;
    t.swap.failWritesAtPage = 1;
    t.Pin(1, BlockKey(20, 3));  // page 1 fails; page 2 takes the block
    EXPECT_EQ(t.swap.writes, writes + 1);
    EXPECT_EQ(t.swap.pages.count(2 * 4096), 1u);
    // No fresh page is taken after a failure: make room without swapping.
    BMabandonBlock(t.bm, BlockKey(20, 3));
    EXPECT_EQ(t.Pin(1, BlockKey(20, 2))[0], 5);
}

TEST(BufferManager, FreezeGivesBackTheBuffersAboveTheInitialCount)
{
    TestContext t(2, 6, 20);
    BMreleasePointer(t.bm, 0);
    for (uint16_t page = 0; page < 6; ++page) {
        t.Pin(1, BlockKey(20, page))[0] = static_cast<uint8_t>(page + 1);
        BMmarkBufferDirty(t.bm, 1);
        BMreleasePointer(t.bm, 1);
    }
    EXPECT_EQ(BMFreezeBufferCount(t.bm), 2);
    EXPECT_EQ(BMfieldWord(t.bm, BM_MAX_BUFFERS_OFFSET), 2);
    for (uint16_t page = 0; page < 6; ++page)
        EXPECT_EQ(t.Pin(1, BlockKey(20, page))[0], page + 1);
    BMThawBufferCount(t.bm);
    EXPECT_EQ(BMfieldWord(t.bm, BM_MAX_BUFFERS_OFFSET), 6);
}

TEST(BufferManager, TheDefaultSwapFileIsPrivateAndAlreadyUnlinked)
{
    BMcontext* bm = BMWinSetup(20, 50);
    ASSERT_NE(bm, nullptr);
    auto* file = rs::StateAt<BMswapFile>(bm->bytes, BM_SWAP_FILE_OFFSET);
    ASSERT_NE(file, nullptr);
    ASSERT_GE(file->handle, 0);
    std::string name = file->name;
    EXPECT_NE(name.find("/SD"), std::string::npos);
    EXPECT_NE(access(name.c_str(), F_OK), 0);  // unlinked at once
    struct stat st;
    ASSERT_EQ(fstat(static_cast<int>(file->handle), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // It works as a swap file.
    for (uint16_t page = 0; page < 40; ++page) {
        BMsetPointerTo(bm, 1, BlockKey(20, page));
        static_cast<uint8_t*>(BMslotAddress(bm, 1))[0] = static_cast<uint8_t>(page);
        BMmarkBufferDirty(bm, 1);
    }
    BMsetPointerTo(bm, 1, BlockKey(20, 0));
    EXPECT_EQ(static_cast<uint8_t*>(BMslotAddress(bm, 1))[0], 0);
    EXPECT_GT(BMfieldWord(bm, BM_SWAP_WRITES_OFFSET), 0);
    BMuninit(bm, BMFileUnset);
    ztMemFree(bm, nullptr);
}

}  // namespace
