// The setup archive's -lh5- decoder alone against lhasa's (liblhasa, loaded
// at run time), on the same streams of 32 MiB of the host's documentation
// text and of its binaries: in MB/s of output, with the ratio of speeds per
// run and its spread; both outputs are compared with the original. Also the
// archive check value in MB/s.
#include "crc32.h"
#include "host_data.h"
#include "lh5_memory.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t kDataSize = 32u << 20;
constexpr int kRuns = 7;

// Produces the output into a buffer of its own and checks it at the end.
class CheckingLh5Method : public CMemoryLh5Method {
public:
    CheckingLh5Method(const std::vector<BYTE>& packed, const std::vector<BYTE>& expected)
        : CMemoryLh5Method(packed), m_expected(expected) {}
    void Write(const void* buffer, UINT n) override
    {
        m_same = m_same && m_count + n <= m_expected.size() &&
                 std::memcmp(m_expected.data() + m_count, buffer, n) == 0;
        m_count += n;
    }
    const std::vector<BYTE>& m_expected;
    size_t m_count = 0;
    bool m_same = true;
};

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

int main()
{
    Lhasa lhasa;
    bool ok = true;
    for (bench::HostData kind : {bench::HostData::Text, bench::HostData::Binaries}) {
        std::vector<BYTE> data = bench::Gather(kind, kDataSize);
        std::vector<BYTE> packed = Lh5Encode(data);
        std::printf("%s: %zu bytes, packed to %zu (%.0f%%)\n", bench::Name(kind), data.size(), packed.size(),
                    100.0 * packed.size() / data.size());
        std::vector<double> ours, theirs, ratios;
        for (int run = 0; run < kRuns; ++run) {
            CheckingLh5Method method(packed, data);
            auto t0 = std::chrono::steady_clock::now();
            method.Decompress(static_cast<DWORD>(packed.size()), static_cast<DWORD>(data.size()));
            double s = Seconds(t0);
            ok = ok && method.m_same && method.m_count == data.size();
            ours.push_back(data.size() / s / 1e6);
            if (lhasa.Available()) {
                t0 = std::chrono::steady_clock::now();
                ok = lhasa.Decode(packed, data) && ok;
                double l = Seconds(t0);
                theirs.push_back(data.size() / l / 1e6);
                ratios.push_back(l / s);
            }
        }
        bench::Spread o = bench::SpreadOf(ours), t = bench::SpreadOf(theirs), r = bench::SpreadOf(ratios);
        std::printf("  -lh5- decode: ours %.0f MB/s, lhasa %.0f MB/s\n", o.median, t.median);
        if (lhasa.Available())
            std::printf("  -lh5- decoder alone, %s, ours vs lhasa (speed)  %.2f  (%.2f - %.2f)  target >= 4\n",
                        bench::Name(kind), r.median, r.low, r.high);
        else
            std::printf("  liblhasa is not installed: no ratio\n");
        if (kind == bench::HostData::Text) {
            auto t0 = std::chrono::steady_clock::now();
            CCrc32 crc(0);
            for (int i = 0; i < 4; ++i) crc.Update(data.data(), data.size());
            std::printf("  check value: %.0f MB/s (%08lX)\n", 4 * data.size() / Seconds(t0) / 1e6,
                        static_cast<unsigned long>(crc.m_value));
        }
    }
    if (!ok) std::fprintf(stderr, "lh5_bench: a decoder's output differs from the original\n");
    return ok ? 0 : 1;
}
