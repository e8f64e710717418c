// The setup archive's -lh5- decoder alone against lhasa's (liblhasa, loaded
// at run time), on the same streams of 32 MiB of the host's documentation
// text and of its binaries: in MB/s of output, with the ratio of speeds per
// run and its spread; both outputs are compared with the original. Also the
// archive check value in MB/s, and the peak memory of the encoder as the
// member grows.
#include "crc32.h"
#include "host_data.h"
#include "lh5_memory.h"

#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr size_t kDataSize = 32u << 20;
constexpr int kRuns = 7;

// Compares the output with the original as it comes; with `check`, also
// folds it into the archive's check value, as an extraction does (lhasa's
// decoder always keeps its own check value).
class CheckingLh5Method : public CMemoryLh5Method {
public:
    CheckingLh5Method(const std::vector<BYTE>& packed, const std::vector<BYTE>& expected, bool check)
        : CMemoryLh5Method(packed), m_expected(expected), m_fold(check) {}
    void Write(const void* buffer, UINT n) override
    {
        if (m_fold) m_check.Update(buffer, n);
        m_same = m_same && m_count + n <= m_expected.size() &&
                 std::memcmp(m_expected.data() + m_count, buffer, n) == 0;
        m_count += n;
    }
    const std::vector<BYTE>& m_expected;
    bool m_fold;
    CCrc32 m_check{0};
    size_t m_count = 0;
    bool m_same = true;
};

// Packs `mebibytes` of the pool, repeated, through the encoder into nothing;
// prints the peak memory of the process.
class StreamingLh5Method : public CLh5Method {
public:
    StreamingLh5Method(const std::vector<BYTE>& pool, size_t size) : m_pool(pool), m_size(size) {}
    UINT Read(void* buffer, UINT n) override
    {
        UINT got = static_cast<UINT>(std::min<size_t>({n, m_size - m_pos, m_pool.size() - m_pos % m_pool.size()}));
        std::memcpy(buffer, m_pool.data() + m_pos % m_pool.size(), got);
        m_pos += got;
        return got;
    }
    void Write(const void*, UINT n) override { m_written += n; }
    const std::vector<BYTE>& m_pool;
    size_t m_size, m_pos = 0, m_written = 0;
};

int EncodeOnly(size_t mebibytes)
{
    std::vector<BYTE> pool = bench::Gather(bench::HostData::Text, 1u << 20);
    StreamingLh5Method method(pool, mebibytes << 20);
    method.Compress();
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

// The peak memory of packing a member of that size, in a process of its own.
long EncoderPeakKiB(size_t mebibytes)
{
    std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --encode-only " +
                          std::to_string(mebibytes);
    FILE* pipe = ::popen(command.c_str(), "r");
    long kib = -1;
    if (pipe && std::fscanf(pipe, "%ld", &kib) != 1) kib = -1;
    if (pipe) ::pclose(pipe);
    return kib;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// lhasa's decoder through its public interface.
class Lhasa {
public:
    Lhasa()
    {
        m_lib = ::dlopen("liblhasa.so.0", RTLD_NOW);
        if (!m_lib) return;
        m_forName = reinterpret_cast<void* (*)(const char*)>(::dlsym(m_lib, "lha_decoder_for_name"));
        m_new = reinterpret_cast<New>(::dlsym(m_lib, "lha_decoder_new"));
        m_read = reinterpret_cast<size_t (*)(void*, uint8_t*, size_t)>(::dlsym(m_lib, "lha_decoder_read"));
        m_free = reinterpret_cast<void (*)(void*)>(::dlsym(m_lib, "lha_decoder_free"));
    }
    bool Available() const { return m_forName && m_new && m_read && m_free; }

    // Decodes packed into 64 KiB pieces; whether the output equals expected.
    bool Decode(const std::vector<BYTE>& packed, const std::vector<BYTE>& expected)
    {
        Input in{&packed, 0};
        void* decoder = m_new(m_forName("-lh5-"), &Input::Feed, &in, expected.size());
        if (!decoder) return false;
        std::vector<uint8_t> out(65536);
        size_t done = 0;
        bool same = true;
        while (done < expected.size()) {
            size_t n = m_read(decoder, out.data(), out.size());
            if (n == 0) break;
            same = same && done + n <= expected.size() && std::memcmp(expected.data() + done, out.data(), n) == 0;
            done += n;
        }
        m_free(decoder);
        return same && done == expected.size();
    }

private:
    struct Input {
        const std::vector<BYTE>* data;
        size_t at;
        static size_t Feed(void* buf, size_t len, void* self)
        {
            Input& in = *static_cast<Input*>(self);
            size_t n = std::min(len, in.data->size() - in.at);
            std::memcpy(buf, in.data->data() + in.at, n);
            in.at += n;
            return n;
        }
    };
    using New = void* (*)(void*, size_t (*)(void*, size_t, void*), void*, size_t);
    void* m_lib = nullptr;
    void* (*m_forName)(const char*) = nullptr;
    New m_new = nullptr;
    size_t (*m_read)(void*, uint8_t*, size_t) = nullptr;
    void (*m_free)(void*) = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--encode-only") return EncodeOnly(std::stoul(argv[2]));
    Lhasa lhasa;
    bool ok = true;
    for (bench::HostData kind : {bench::HostData::Text, bench::HostData::Binaries}) {
        std::vector<BYTE> data = bench::Gather(kind, kDataSize);
        std::vector<BYTE> packed = Lh5Encode(data);
        std::printf("%s: %zu bytes, packed to %zu (%.0f%%)\n", bench::Name(kind), data.size(), packed.size(),
                    100.0 * packed.size() / data.size());
        std::vector<double> ours, checked, theirs, ratios, checkedRatios;
        for (int run = 0; run < kRuns; ++run) {
            double s[2];
            for (int check = 0; check < 2; ++check) {
                CheckingLh5Method method(packed, data, check == 1);
                auto t0 = std::chrono::steady_clock::now();
                method.Decompress(static_cast<DWORD>(packed.size()), static_cast<DWORD>(data.size()));
                s[check] = Seconds(t0);
                ok = ok && method.m_same && method.m_count == data.size();
            }
            ours.push_back(data.size() / s[0] / 1e6);
            checked.push_back(data.size() / s[1] / 1e6);
            if (lhasa.Available()) {
                auto t0 = std::chrono::steady_clock::now();
                ok = lhasa.Decode(packed, data) && ok;
                double l = Seconds(t0);
                theirs.push_back(data.size() / l / 1e6);
                ratios.push_back(l / s[0]);
                checkedRatios.push_back(l / s[1]);
            }
        }
        bench::Spread o = bench::SpreadOf(ours), c = bench::SpreadOf(checked), t = bench::SpreadOf(theirs);
        std::printf("  -lh5- decode: ours %.0f MB/s (with the check value %.0f), lhasa %.0f MB/s\n", o.median,
                    c.median, t.median);
        if (lhasa.Available()) {
            bench::Spread r = bench::SpreadOf(ratios), rc = bench::SpreadOf(checkedRatios);
            std::printf("  -lh5- decoder alone, %s, ours vs lhasa (speed)  %.2f  (%.2f - %.2f)  target >= 4\n",
                        bench::Name(kind), r.median, r.low, r.high);
            std::printf("  the same with our check value folded in          %.2f  (%.2f - %.2f)\n", rc.median,
                        rc.low, rc.high);
        } else {
            std::printf("  liblhasa is not installed: no ratio\n");
        }
        if (kind == bench::HostData::Text) {
            auto t0 = std::chrono::steady_clock::now();
            CCrc32 crc(0);
            for (int i = 0; i < 4; ++i) crc.Update(data.data(), data.size());
            std::printf("  check value: %.0f MB/s (%08lX)\n", 4 * data.size() / Seconds(t0) / 1e6,
                        static_cast<unsigned long>(crc.m_value));
        }
    }
    std::printf("peak memory of packing a member: 16 MiB %ld KiB, 128 MiB %ld KiB\n", EncoderPeakKiB(16),
                EncoderPeakKiB(128));
    if (!ok) std::fprintf(stderr, "lh5_bench: a decoder's output differs from the original\n");
    return ok ? 0 : 1;
}
