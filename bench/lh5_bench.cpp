// The setup archive's -lh5- decoder against lhasa's `lha` on the same
// stream (our encoder's output of 32 MB of text-like data, wrapped in a
// level-0 .lzh for lha), in MB/s of output, with their ratio at the end;
// and the archive check value in MB/s.
#include "crc32.h"
#include "lh5_lzh_wrap.h"
#include "lh5_memory.h"
#include "sample_text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kDataSize = 32u << 20;

// Words and lines with repeats near and far, about 3:1 packed.
const std::vector<BYTE>& Data()
{
    static const std::vector<BYTE> data = bench::SampleText(kDataSize, 42, true);
    return data;
}

const std::vector<BYTE>& Packed()
{
    static const std::vector<BYTE> packed = Lh5Encode(Data());
    return packed;
}

// Counts the output instead of keeping it.
class CountingLh5Method : public CMemoryLh5Method {
public:
    using CMemoryLh5Method::CMemoryLh5Method;
    void Write(const void* buffer, UINT n) override
    {
        m_count += n;
        m_last = static_cast<const BYTE*>(buffer)[n - 1];
    }
    size_t m_count = 0;
    BYTE m_last = 0;
};

double g_oursMBps = 0, g_lhasaMBps = 0;

double MBps(size_t bytes, double seconds)
{
    return bytes / seconds / 1e6;
}

void Lh5DecodeOurs(benchmark::State& state)
{
    const std::vector<BYTE>& packed = Packed();
    double seconds = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        CountingLh5Method method(packed);
        auto t0 = std::chrono::steady_clock::now();
        method.Decompress(static_cast<DWORD>(packed.size()), static_cast<DWORD>(kDataSize));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes += method.m_count;
        benchmark::DoNotOptimize(method.m_last);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    g_oursMBps = MBps(bytes, seconds);
    state.counters["MB/s"] = g_oursMBps;
}

void Lh5DecodeLhasa(benchmark::State& state)
{
    if (access("/usr/bin/lha", X_OK) != 0) {
        state.SkipWithError("lha is not installed");
        return;
    }
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("lh5_bench-" + std::to_string(getpid()) + ".lzh");
    std::vector<BYTE> archive = WrapLevel0Lzh("data.txt", Packed(), Data());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()), archive.size());
    std::string command = "lha pq " + file.string() + " data.txt > /dev/null";
    double seconds = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("lha failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes += kDataSize;
    }
    std::filesystem::remove(file);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    if (seconds > 0) g_lhasaMBps = MBps(bytes, seconds);
    state.counters["MB/s"] = g_lhasaMBps;
}

void Crc32(benchmark::State& state)
{
    const std::vector<BYTE>& data = Data();
    for (auto _ : state) {
        CCrc32 crc(0);
        crc.Update(data.data(), data.size());
        benchmark::DoNotOptimize(crc.m_value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

BENCHMARK(Lh5DecodeOurs)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Lh5DecodeLhasa)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Crc32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("data %zu bytes, packed %zu bytes\n", Data().size(), Packed().size());
    benchmark::RunSpecifiedBenchmarks();
    if (g_oursMBps > 0 && g_lhasaMBps > 0)
        std::printf("-lh5- decode: ours %.0f MB/s, lhasa %.0f MB/s, ratio %.2f\n", g_oursMBps, g_lhasaMBps,
                    g_oursMBps / g_lhasaMBps);
    benchmark::Shutdown();
    return 0;
}
