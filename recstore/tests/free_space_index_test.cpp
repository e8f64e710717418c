#include "free_space_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The index must answer exactly what a walk from the first page answers.
TEST(FreeSpaceIndex, AgreesWithAWalkOverThePages)
{
    platform::recstore::FreeSpaceIndex index;
    index.Clear();
    std::vector<uint16_t> free;
    std::mt19937 random(5);
    for (int step = 0; step < 20000; ++step) {
        uint32_t page = random() % (free.size() + 2);
        if (page >= free.size())
            free.resize(page + 1, 0);
        free[page] = static_cast<uint16_t>(random() % 4097);
        index.Set(page, free[page]);
        uint32_t n = random() % 4097, from = random() % (free.size() + 1);
        uint32_t expected = platform::recstore::FreeSpaceIndex::kNone;
        for (uint32_t p = from; p < free.size(); ++p)
            if (free[p] >= n) {
                expected = p;
                break;
            }
        ASSERT_EQ(index.FirstFit(n, from), expected) << "step " << step;
    }
}

}  // namespace
