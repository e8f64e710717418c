// The record store against SQLite's FTS5 (trigram tokenizer: substring
// matches without regard to case, as the store's word queries) on the same
// picture captions: registering N texts, storing, loading, and queries of one
// to four words. Memory is what each library holds through its allocator; the
// store gets a 2 MB buffer pool, SQLite its default 2 MB page cache.
//   build/bench/recstore_bench [--benchmark_filter=...]
#include "dictionary.h"
#include "page_file.h"

#include <recstore.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::recstore::Dictionary;
using platform::recstore::MemoryFile;

// ---- Captions made by code ------------------------------------------------------
const char* const kCommon[] = {"the", "of", "at", "in", "on", "and", "with", "from", "by", "a"};
const char* const kSeeds[] = {"sunset", "harbour", "beach", "mother", "garden", "wedding", "birthday", "mountain",
                              "river", "church", "castle", "market", "holiday", "summer", "winter", "school",
                              "station", "village", "picnic", "party", "bridge", "forest", "lake", "boat"};

std::vector<std::string> Vocabulary()
{
    std::mt19937 random(7);
    const char* syllables[] = {"ka", "ro", "mi", "ten", "sar", "lo", "bel", "vi", "dra", "gon", "ul", "per", "sta",
                               "ne", "fo", "rin", "ha", "zu", "mor", "ti"};
    std::vector<std::string> words(std::begin(kSeeds), std::end(kSeeds));
    while (words.size() < 3000) {
        std::string w;
        int n = 2 + random() % 3;
        for (int i = 0; i < n; ++i)
            w += syllables[random() % 20];
        words.push_back(w);
    }
    return words;
}

std::vector<std::string> Captions(size_t n)
{
    static const std::vector<std::string> vocabulary = Vocabulary();
    std::mt19937 random(11);
    std::vector<std::string> captions;
    captions.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        std::string c;
        int words = 4 + random() % 8;
        for (int w = 0; w < words; ++w) {
            if (w)
                c += ' ';
            // Zipf-like: common words often, the vocabulary's head more than its tail.
            if (random() % 3 == 0)
                c += kCommon[random() % 10];
            else {
                double u = std::uniform_real_distribution<double>(0, 1)(random);
                size_t k = static_cast<size_t>(vocabulary.size() * u * u * u);
                std::string word = vocabulary[k];
                if (random() % 4 == 0)
                    word[0] = static_cast<char>(std::toupper(word[0]));
                c += word;
            }
        }
        c += ", " + std::to_string(1950 + random() % 50);
        captions.push_back(std::move(c));
    }
    return captions;
}

// Queries of k words: runs of k consecutive words from captions, so that each has hits.
std::vector<std::string> Queries(const std::vector<std::string>& captions, int k)
{
    std::mt19937 random(13 + k);
    std::vector<std::string> queries;
    while (queries.size() < 40) {
        const std::string& c = captions[random() % captions.size()];
        std::vector<std::string> words;
        size_t at = 0;
        while (at < c.size()) {
            size_t end = c.find_first_of(" ,", at);
            if (end == std::string::npos)
                end = c.size();
            if (end > at)
                words.push_back(c.substr(at, end - at));
            at = end + 1;
        }
        if (words.size() < static_cast<size_t>(k) + 1)
            continue;
        size_t first = random() % (words.size() - k);
        std::string q;
        bool shortWord = false;
        for (int w = 0; w < k; ++w) {
            q += (w ? " " : "") + words[first + w];
            shortWord |= words[first + w].size() < 3;
        }
        if (!shortWord)  // FTS5's trigrams need three characters a word
            queries.push_back(q);
    }
    return queries;
}

// ---- The record store, with a counting allocator ----------------------------------
struct Counting {
    static inline int64_t held = 0, peak = 0;
    static void Add(int64_t n)
    {
        held += n;
        peak = std::max(peak, held);
    }
};
void* WINAPI CountAlloc(DWORD size, void*)
{
    auto* p = static_cast<uint8_t*>(ztMemAlloc(size + 16, nullptr));
    if (!p)
        return nullptr;
    std::memcpy(p, &size, sizeof size);
    Counting::Add(size);
    return p + 16;
}
void WINAPI CountFree(void* p, void*)
{
    if (!p)
        return;
    auto* b = static_cast<uint8_t*>(p) - 16;
    DWORD size;
    std::memcpy(&size, b, sizeof size);
    Counting::Add(-static_cast<int64_t>(size));
    ztMemFree(b, nullptr);
}
void WINAPI CountBuffer(UINT_PTR out[2], void* ctx)
{
    out[0] = reinterpret_cast<UINT_PTR>(CountAlloc(4096, ctx));
    out[1] = out[0] ? 0 : 1;
}

// 512 buffers (2 MB, as SQLite's default page cache) unless RECSTORE_BENCH_BUFFERS says otherwise.
uint16_t PoolBuffers()
{
    const char* text = std::getenv("RECSTORE_BENCH_BUFFERS");
    long n = text ? std::strtol(text, nullptr, 10) : 512;
    return static_cast<uint16_t>(n < 20 ? 20 : n > 65535 ? 65535 : n);
}

struct Store {
    BMcontext bm{};
    StrDict sd{};
    MemoryFile file;
    Store()
    {
        BMsetFieldWord(&bm, BM_INITIAL_BUFFERS_OFFSET, 20);
        BMsetFieldWord(&bm, BM_MAX_BUFFERS_OFFSET, PoolBuffers());
        BMsetFieldWord(&bm, BM_SAVED_MAX_BUFFERS_OFFSET, PoolBuffers());
        BMsetFieldWord(&bm, BM_SWAP_LIMIT_OFFSET, 32767);
        if (BMinit(&bm, CountAlloc, CountFree, CountBuffer, nullptr, BMFileSet, CountFree, 20) != 0)
            std::abort();
        DWORD out;
        initStrDict(&sd, &bm, nullptr, nullptr, nullptr, &out);
        Dictionary::Of(&sd)->BindFiles(&file, &file);
    }
    ~Store()
    {
        DWORD out;
        uninitStrDict(&sd, &out);
        BMuninit(&bm, BMFileUnset);
    }
    void Register(const std::string& text)
    {
        std::vector<uint8_t> r(RSTRING_HEADER + text.size());
        stringToRstringInPlace(static_cast<WORD>(text.size()), text.data(), 0, reinterpret_cast<rstring*>(r.data()));
        DWORD out[2];
        String2Token(&sd, reinterpret_cast<rstring*>(r.data()), out);
        SDregisterString(&sd, reinterpret_cast<rstring*>(r.data()), out[1]);
    }
    size_t Query(const std::string& text)
    {
        std::vector<uint8_t> r(RSTRING_HEADER + text.size());
        stringToRstringInPlace(static_cast<WORD>(text.size()), text.data(), 0, reinterpret_cast<rstring*>(r.data()));
        SCquery q{};
        const rstring* p = reinterpret_cast<rstring*>(r.data());
        std::memcpy(q.bytes, &p, sizeof p);
        SCdoQuery(&sd, &q, &sd);
        SCsetToken(&sd, &q);
        size_t n = 0;
        while (SCgetToken(&sd, &q) != -1)
            ++n;
        SCendQuery(&q, &sd);
        return n;
    }
    bool StoreFile()
    {
        file.Seek(0);
        DWORD out = 1;
        storeStrDict(&sd, &out);
        return out == 0;
    }
    bool LoadFile()
    {
        file.Seek(0);
        DWORD out = 1;
        loadStrDict(&sd, &out);
        return out == 0;
    }
};

// ---- SQLite FTS5 ---------------------------------------------------------------
std::string DatabasePath(size_t n)
{
    return (std::filesystem::temp_directory_path() / ("recstore-bench-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(n) + ".db"))
        .string();
}

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", error);
        std::abort();
    }
}

sqlite3* OpenDatabase(const std::string& path)
{
    sqlite3* db;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        std::abort();
    Exec(db, "PRAGMA synchronous=OFF");
    return db;
}

size_t FtsQuery(sqlite3* db, const std::string& words)
{
    static const char sql[] = "SELECT rowid FROM captions WHERE captions MATCH ?1 ORDER BY rowid";
    sqlite3_stmt* stmt;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string phrase = "\"" + words + "\"";
    sqlite3_bind_text(stmt, 1, phrase.c_str(), -1, SQLITE_TRANSIENT);
    size_t n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++n;
    sqlite3_finalize(stmt);
    return n;
}

const std::vector<size_t> kSizes = {1000, 10000, 60000};

const std::vector<std::string>& CaptionsFor(size_t n)
{
    static std::map<size_t, std::vector<std::string>> cache;
    auto& c = cache[n];
    if (c.empty())
        c = Captions(n);
    return c;
}

// ---- Benchmarks -------------------------------------------------------------------
void StoreRegister(benchmark::State& state)
{
    size_t n = static_cast<size_t>(state.range(0));
    const auto& captions = CaptionsFor(n);
    for (auto _ : state) {
        state.PauseTiming();
        Counting::peak = Counting::held;
        auto* s = new Store;
        state.ResumeTiming();
        for (const auto& c : captions)
            s->Register(c);
        state.PauseTiming();
        state.counters["peak_bytes"] = static_cast<double>(Counting::peak);
        state.counters["heap_pages"] = Dictionary::Of(&s->sd)->Heap().PageCount();
        state.counters["entries"] = Dictionary::Of(&s->sd)->Tokens().EntryCount();
        state.counters["swap_writes"] = BMfieldWord(&s->bm, BM_SWAP_WRITES_OFFSET);
        delete s;
        state.ResumeTiming();
    }
    state.counters["texts"] = static_cast<double>(n);
}

void BuildDatabase(const std::string& path, const std::vector<std::string>& captions)
{
    std::filesystem::remove(path);
    sqlite3* db = OpenDatabase(path);
    Exec(db, "CREATE VIRTUAL TABLE captions USING fts5(caption, tokenize='trigram')");
    Exec(db, "BEGIN");
    sqlite3_stmt* stmt;
    sqlite3_prepare_v2(db, "INSERT INTO captions(caption) VALUES (?1)", -1, &stmt, nullptr);
    for (const auto& c : captions) {
        sqlite3_bind_text(stmt, 1, c.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// The database of n captions, made once in this process and removed at its end.
struct Databases {
    std::map<size_t, std::string> made;
    ~Databases()
    {
        for (auto& [n, path] : made)
            std::filesystem::remove(path);
    }
};

const std::string& Database(size_t n)
{
    static Databases databases;
    auto& path = databases.made[n];
    if (path.empty()) {
        path = DatabasePath(n);
        BuildDatabase(path, CaptionsFor(n));
    }
    return path;
}

void FtsRegister(benchmark::State& state)
{
    size_t n = static_cast<size_t>(state.range(0));
    const auto& captions = CaptionsFor(n);
    for (auto _ : state) {
        state.PauseTiming();
        std::string path = DatabasePath(n) + ".register";
        sqlite3_memory_highwater(1);
        state.ResumeTiming();
        BuildDatabase(path, captions);
        state.PauseTiming();
        state.counters["peak_bytes"] = static_cast<double>(sqlite3_memory_highwater(0));
        state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.counters["texts"] = static_cast<double>(n);
}

// A registered store for the later phases, made once per size, and what it holds.
std::map<size_t, int64_t> heldBy;
Store& Registered(size_t n)
{
    static std::map<size_t, std::unique_ptr<Store>> stores;
    auto& s = stores[n];
    if (!s) {
        int64_t before = Counting::held;
        s = std::make_unique<Store>();
        for (const auto& c : CaptionsFor(n))
            s->Register(c);
        s->StoreFile();
        heldBy[n] = Counting::held - before;
    }
    return *s;
}

void StoreStore(benchmark::State& state)
{
    Store& s = Registered(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // A fresh file each time: every page is written.
        state.PauseTiming();
        Store fresh;
        fresh.file.Bytes() = s.file.Bytes();
        fresh.LoadFile();
        MemoryFile out;
        Dictionary::Of(&fresh.sd)->BindOut(&out);
        state.ResumeTiming();
        DWORD result;
        SDStoreAs(&fresh.sd, &result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["file_bytes"] = static_cast<double>(s.file.Bytes().size());
}

void StoreLoad(benchmark::State& state)
{
    Store& s = Registered(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Store fresh;
        fresh.file.Bytes() = s.file.Bytes();
        state.ResumeTiming();
        fresh.LoadFile();
        benchmark::DoNotOptimize(fresh.Query("sunset"));  // the first query reads what it needs
    }
}

void FtsLoad(benchmark::State& state)
{
    size_t n = static_cast<size_t>(state.range(0));
    const std::string& path = Database(n);
    for (auto _ : state) {
        sqlite3* db = OpenDatabase(path);
        benchmark::DoNotOptimize(FtsQuery(db, "sunset"));
        sqlite3_close(db);
    }
}

void StoreQuery(benchmark::State& state)
{
    size_t n = static_cast<size_t>(state.range(0));
    Store& s = Registered(n);
    auto queries = Queries(CaptionsFor(n), static_cast<int>(state.range(1)));
    size_t hits = 0;
    int64_t before = Counting::held;
    Counting::peak = before;
    for (auto _ : state)
        for (const auto& q : queries)
            hits += s.Query(q);
    state.counters["query_peak_extra_bytes"] = static_cast<double>(Counting::peak - before);
    state.counters["queries"] = static_cast<double>(queries.size());
    state.counters["hits_per_query"] = static_cast<double>(hits) / (queries.size() * state.iterations());
    state.counters["store_bytes"] = static_cast<double>(heldBy[n]);
}

void FtsQueryBench(benchmark::State& state)
{
    size_t n = static_cast<size_t>(state.range(0));
    sqlite3* db = OpenDatabase(Database(n));
    auto queries = Queries(CaptionsFor(n), static_cast<int>(state.range(1)));
    size_t hits = 0;
    sqlite3_memory_highwater(1);
    for (auto _ : state)
        for (const auto& q : queries)
            hits += FtsQuery(db, q);
    state.counters["queries"] = static_cast<double>(queries.size());
    state.counters["hits_per_query"] = static_cast<double>(hits) / (queries.size() * state.iterations());
    state.counters["peak_bytes"] = static_cast<double>(sqlite3_memory_highwater(0));
    sqlite3_close(db);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (size_t n : kSizes)
        b->Arg(static_cast<int64_t>(n));
}
void SizesAndWords(benchmark::internal::Benchmark* b)
{
    for (size_t n : kSizes)
        for (int k = 1; k <= 4; ++k)
            b->Args({static_cast<int64_t>(n), k});
}

BENCHMARK(StoreRegister)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FtsRegister)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreStore)->Apply(Sizes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreLoad)->Apply(Sizes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(FtsLoad)->Apply(Sizes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreQuery)->Apply(SizesAndWords)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FtsQueryBench)->Apply(SizesAndWords)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
