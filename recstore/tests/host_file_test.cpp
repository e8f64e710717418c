#include "page_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace rs = platform::recstore;
namespace fs = std::filesystem;

namespace {

class HostFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = fs::temp_directory_path() / ("tw-hostfile-" + std::to_string(::getpid()) + ".bin");
        fs::remove(path_);
    }
    void TearDown() override { fs::remove(path_); }
    std::vector<uint8_t> OnDisk() const
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path path_;
};

// Writes are gathered before they go out: whatever the mix of seeks, reads
// and writes of every size, the file reads back and ends as plain writes
// would have left it.
TEST_F(HostFileTest, GatheredWritesReadAndEndAsWrittenAtOnce)
{
    auto file = rs::HostFile::Open(path_.string(), true);
    ASSERT_TRUE(file);
    std::vector<uint8_t> model;
    uint32_t position = 0;
    std::mt19937 random(7);
    auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    for (int step = 0; step < 400; ++step) {
        switch (below(5)) {
        case 0:  // anywhere, past the end too
            position = below(static_cast<uint32_t>(model.size()) + 9000);
            ASSERT_TRUE(file->Seek(position));
            break;
        case 1:
        case 2: {
            // Mostly pages and small pieces; now and then more than the gathering holds.
            uint32_t n = below(10) == 0 ? (1u << 20) + below(5000) : below(3) == 0 ? 4096 : below(300) + 1;
            std::vector<uint8_t> bytes(n);
            for (auto& b : bytes)
                b = static_cast<uint8_t>(random());
            ASSERT_TRUE(file->Write(bytes.data(), n));
            if (model.size() < position + n)
                model.resize(position + n);
            std::copy(bytes.begin(), bytes.end(), model.begin() + position);
            position += n;
            break;
        }
        case 3: {
            uint32_t n = below(5000) + 1;
            std::vector<uint8_t> got(n);
            bool inside = position + n <= model.size();
            ASSERT_EQ(file->Read(got.data(), n), inside) << "step " << step;
            if (inside) {
                ASSERT_TRUE(std::equal(got.begin(), got.end(), model.begin() + position)) << "step " << step;
                position += n;
            }
            break;
        }
        default: {
            uint32_t at = 0;
            ASSERT_TRUE(file->Tell(at));
            ASSERT_EQ(at, position);
        }
        }
    }
    ASSERT_TRUE(file->Seek(static_cast<uint32_t>(model.size() / 2)));
    ASSERT_TRUE(file->Finish());
    model.resize(model.size() / 2);
    EXPECT_EQ(OnDisk(), model);
    // What is gathered after the last Finish still reaches the file when it closes.
    uint8_t tail[3] = {1, 2, 3};
    ASSERT_TRUE(file->Write(tail, sizeof tail));
    file.reset();
    model.insert(model.end(), tail, tail + 3);
    EXPECT_EQ(OnDisk(), model);
}

// A gathered write that cannot go out is not lost in silence: Finish fails,
// and so does the next transfer.
TEST_F(HostFileTest, AWriteThatCannotGoOutFailsFinishAndTheNextTransfer)
{
    auto full = rs::HostFile::Open("/dev/full", false);
    ASSERT_TRUE(full);
    uint8_t page[4096] = {};
    ASSERT_TRUE(full->Write(page, sizeof page));  // only gathered so far
    EXPECT_FALSE(full->Finish());
    EXPECT_FALSE(full->Read(page, 1));
    EXPECT_FALSE(full->Write(page, sizeof page));
}

}  // namespace
