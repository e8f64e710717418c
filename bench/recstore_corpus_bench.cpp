// The record store against SQLite's FTS5 (trigram tokenizer: substring search
// without regard to case) on real text: the distinct lines of the host's
// documentation under /usr/share/doc, gathered when the benchmark runs. Both
// sides keep their data in a file. For each size it registers the lines,
// stores, opens the file again and queries, checks that both sides return the
// same texts for every query, and prints the times, the ratios (store / FTS5)
// and so the growth curves of both.
//   build-rel/bench/recstore_corpus_bench [--pool MB] [--sizes 1000,10000,100000,300000] [--keep DIR]
// --pool gives both sides the same page cache: the store's buffer pool and
// SQLite's cache_size, 2 MB unless told (SQLite's default is about that).
// With --keep the files of both sides stay in DIR (for profiling a child run:
// recstore_corpus_bench [--pool MB] --child store|fts FILE WORD [TIMES]; the
// store's registration alone: recstore_corpus_bench [--pool MB] --register N TIMES,
// and FTS5's: --register-fts N TIMES).
// Each "open and query" figure is also taken in a fresh process, as a tool
// that opens the file for one query pays it.
#include "dictionary.h"
#include "page_file.h"

#include <recstore.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <unordered_set>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::recstore::BufferManager;
using platform::recstore::Dictionary;
using platform::recstore::HostFile;

// The page cache each side gets, in megabytes.
int poolMegabytes = 2;

[[noreturn]] void Die(const std::string& what)
{
    std::fprintf(stderr, "recstore_corpus_bench: %s\n", what.c_str());
    std::exit(1);
}

// ---- The corpus ------------------------------------------------------------------
// Distinct non-empty lines of the plain files under /usr/share/doc, in path
// order; files with a NUL byte (not text) and compressed ones are passed over,
// and so are lines longer than one record holds.
std::vector<std::string> Corpus(size_t most)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator("/usr/share/doc", fs::directory_options::skip_permission_denied,
                                                    error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && !it->is_symlink(error) && it->path().extension() != ".gz")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> lines;
    std::unordered_set<std::string> seen;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find('\0') != std::string::npos)
            continue;
        size_t at = 0;
        while (at < text.size() && lines.size() < most) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line.size() > 1000 || line.find_first_not_of(" \t") == std::string::npos)
                continue;
            if (seen.insert(line).second)
                lines.push_back(std::move(line));
        }
        if (lines.size() >= most)
            break;
    }
    return lines;
}

bool WordChar(unsigned char c) { return std::isalnum(c) && c < 0x80; }

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size();) {
        if (!WordChar(line[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && WordChar(line[j]))
            ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct QuerySet {
    std::string frequent = "the";
    std::string rare;
    std::vector<std::string> mixed;  // one to four words, each a run of letters and digits
};

// A rare word (of letters, six or more, in one to three texts) and phrases of
// one to four consecutive words taken from the texts: each matches something.
QuerySet Queries(const std::vector<std::string>& texts)
{
    QuerySet q;
    std::map<std::string, int> counts;
    for (const std::string& t : texts) {
        std::set<std::string> once;
        for (const std::string& w : Words(t))
            if (w.size() >= 6 && std::all_of(w.begin(), w.end(), [](char c) { return std::isalpha(c); }))
                once.insert(Lower(w));
        for (const std::string& w : once)
            ++counts[w];
    }
    std::mt19937 random(17);
    std::vector<std::string> rare;
    for (auto& [w, n] : counts)
        if (n <= 3)
            rare.push_back(w);
    q.rare = rare.empty() ? "zzzzzz" : rare[random() % rare.size()];
    for (int k = 1; k <= 4; ++k) {
        int made = 0;
        for (int tries = 0; made < 10 && tries < 10000; ++tries) {
            const std::string& t = texts[random() % texts.size()];
            // Consecutive words separated by exactly one space in the text.
            std::vector<std::string> words = Words(t);
            if (words.size() < static_cast<size_t>(k))
                continue;
            size_t first = random() % (words.size() - k + 1);
            std::string phrase;
            for (int w = 0; w < k; ++w)
                phrase += (w ? " " : "") + words[first + w];
            if (phrase.size() >= 3 && t.find(phrase) != std::string::npos) {
                q.mixed.push_back(phrase);
                ++made;
            }
        }
    }
    return q;
}

// ---- Time ------------------------------------------------------------------------
double Seconds(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MedianOf(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(Seconds(work));
    return Median(times);
}

// The medians of two pieces of work run in turns, so that both meet the same
// moments of the machine's load. A turn of each goes first, untimed: the
// system may have put the files' pages out since they were written, and the
// figures are those of files in use.
std::pair<double, double> MediansOfPair(int runs, const std::function<void()>& a, const std::function<void()>& b)
{
    a();
    b();
    std::vector<double> first, second;
    for (int i = 0; i < runs; ++i) {
        first.push_back(Seconds(a));
        second.push_back(Seconds(b));
    }
    return {Median(first), Median(second)};
}

// ---- The record store --------------------------------------------------------------
std::vector<uint8_t> Rstring(const std::string& text)
{
    std::vector<uint8_t> r(RSTRING_HEADER + text.size());
    stringToRstringInPlace(static_cast<WORD>(text.size()), text.data(), 0, reinterpret_cast<rstring*>(r.data()));
    return r;
}

// The pool is poolMegabytes of 4 KB buffers, as SQLite's cache is given.
class Store {
public:
    explicit Store(const std::string& path, bool create)
    {
        BMsetFieldWord(&bm_, BM_INITIAL_BUFFERS_OFFSET, 20);
        const WORD buffers = static_cast<WORD>(poolMegabytes * 1024 * 1024 / BM_PAGE_SIZE);
        BMsetFieldWord(&bm_, BM_MAX_BUFFERS_OFFSET, buffers);
        BMsetFieldWord(&bm_, BM_SAVED_MAX_BUFFERS_OFFSET, buffers);
        BMsetFieldWord(&bm_, BM_SWAP_LIMIT_OFFSET, 32767);
        if (BMinit(&bm_, ztMemAlloc, ztMemFree, BMdefaultAllocBuffer, nullptr, BMFileSet, ztMemFree, 20) != 0)
            Die("cannot set up the buffer manager");
        DWORD out = 1;
        initStrDict(&sd_, &bm_, nullptr, nullptr, nullptr, &out);
        if (create)
            fs::remove(path);
        file_ = HostFile::Open(path, create);
        if (!file_)
            Die("cannot open " + path);
        Dictionary::Of(&sd_)->BindFiles(file_.get(), file_.get());
    }
    ~Store()
    {
        DWORD out;
        uninitStrDict(&sd_, &out);
        BMuninit(&bm_, BMFileUnset);
    }
    void Register(const std::string& text)
    {
        auto r = Rstring(text);
        auto* p = reinterpret_cast<rstring*>(r.data());
        DWORD out[2];
        String2Token(&sd_, p, out);
        if (out[0] != 0 || SDregisterString(&sd_, p, out[1]) != 1)
            Die("cannot register " + text);
    }
    void Save()
    {
        file_->Seek(0);
        DWORD out = 1;
        storeStrDict(&sd_, &out);
        if (out != 0 || !file_->Finish())
            Die("cannot store the dictionary");
    }
    void Load()
    {
        file_->Seek(0);
        DWORD out = 1;
        loadStrDict(&sd_, &out);
        if (out != 0)
            Die("cannot load the dictionary");
    }
    std::vector<DWORD> Query(const std::string& text)
    {
        auto r = Rstring(text);
        SCquery q{};
        const rstring* p = reinterpret_cast<rstring*>(r.data());
        std::memcpy(q.bytes + SCQ_TEXT_OFFSET, &p, sizeof p);
        SCdoQuery(&sd_, &q, &sd_);
        SCsetToken(&sd_, &q);
        std::vector<DWORD> tokens;
        for (LONG t; (t = SCgetToken(&sd_, &q)) != -1;)
            tokens.push_back(static_cast<DWORD>(t));
        SCendQuery(&q, &sd_);
        return tokens;
    }
    std::string String(DWORD token)
    {
        DWORD size[2];
        SizeOfString(&sd_, token, size);
        std::vector<uint8_t> buffer(RSTRING_HEADER + (size[1] & 0xFFFF));
        DWORD out = 1;
        Token2String(&sd_, token, reinterpret_cast<rstring*>(buffer.data()), &out);
        if (size[0] != 0 || out != 0)
            Die("no string for a token a query returned");
        return std::string(reinterpret_cast<const char*>(buffer.data()) + RSTRING_HEADER,
                           RstringLength(reinterpret_cast<const rstring*>(buffer.data())));
    }
    uint32_t Entries() { return static_cast<uint32_t>(Dictionary::Of(&sd_)->Tokens().EntryCount()); }
    uint32_t SwapWrites() const { return BufferManager::Of(&bm_)->SwapWrites(); }
    uint32_t SwapReads() const { return BufferManager::Of(&bm_)->SwapReads(); }

private:
    static void WINAPI BMdefaultAllocBuffer(UINT_PTR out[2], void*)
    {
        out[0] = reinterpret_cast<UINT_PTR>(ztMemAlloc(BM_PAGE_SIZE, nullptr));
        out[1] = out[0] ? 0 : 1;
    }
    BMcontext bm_{};
    StrDict sd_{};
    std::unique_ptr<HostFile> file_;
};

// ---- SQLite FTS5 -------------------------------------------------------------------
void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        Die(std::string("sqlite: ") + (error ? error : "?"));
}

sqlite3* OpenDatabase(const std::string& path)
{
    sqlite3* db;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        Die("cannot open " + path);
    Exec(db, "PRAGMA synchronous=OFF");
    Exec(db, ("PRAGMA cache_size=-" + std::to_string(poolMegabytes * 1024)).c_str());
    return db;
}

void BuildDatabase(const std::string& path, const std::vector<std::string>& texts, size_t n)
{
    fs::remove(path);
    sqlite3* db = OpenDatabase(path);
    Exec(db, "CREATE VIRTUAL TABLE texts USING fts5(t, tokenize='trigram')");
    Exec(db, "BEGIN");
    sqlite3_stmt* stmt;
    sqlite3_prepare_v2(db, "INSERT INTO texts(rowid, t) VALUES (?1, ?2)", -1, &stmt, nullptr);
    for (size_t i = 0; i < n; ++i) {
        sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(i + 1));
        sqlite3_bind_text(stmt, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            Die("cannot insert into the database");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

std::vector<int64_t> FtsQuery(sqlite3* db, const std::string& words)
{
    sqlite3_stmt* stmt;
    sqlite3_prepare_v2(db, "SELECT rowid FROM texts WHERE texts MATCH ?1 ORDER BY rowid", -1, &stmt, nullptr);
    std::string phrase = "\"" + words + "\"";
    sqlite3_bind_text(stmt, 1, phrase.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<int64_t> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return rows;
}

// ---- Open and query in a fresh process ------------------------------------------
int Child(const std::string& side, const std::string& path, const std::string& word, int times = 1)
{
    size_t n = 0;
    for (int k = 1; k < times; ++k)
        Child(side, path, word);
    if (side == "store") {
        Store s(path, false);
        s.Load();
        n = s.Query(word).size();
    } else {
        sqlite3* db = OpenDatabase(path);
        n = FtsQuery(db, word).size();
        sqlite3_close(db);
    }
    return n > 0 ? 0 : 3;
}

std::string self;

double InProcess(const std::string& side, const std::string& path, const std::string& word)
{
    pid_t pid;
    std::vector<std::string> args = {self, "--pool", std::to_string(poolMegabytes), "--child", side, path, word};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        Die("cannot start " + self);
    int status = 0;
    waitpid(pid, &status, 0);
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Die("the child for " + side + " failed");
    return t;
}

// ---- One size ------------------------------------------------------------------------
struct Row {
    size_t n;
    double storeRegister, ftsRegister;
    double storeOpenFrequent, ftsOpenFrequent, storeOpenRare, ftsOpenRare;  // fresh processes
    double storeFrequent, ftsFrequent, storeRare, ftsRare;                  // in process, file open
    double storeLoadFirst, ftsLoadFirst;                                    // in process
    double storeMixed, ftsMixed;                                            // all mixed queries
    size_t frequentHits, rareHits;
    uintmax_t storeBytes, ftsBytes;
};

std::vector<std::string> StoreTexts(Store& s, const std::vector<DWORD>& tokens)
{
    std::vector<std::string> texts;
    for (DWORD t : tokens)
        texts.push_back(s.String(t));
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string> FtsTexts(const std::vector<std::string>& corpus, const std::vector<int64_t>& rows)
{
    std::vector<std::string> texts;
    for (int64_t r : rows)
        texts.push_back(corpus[static_cast<size_t>(r - 1)]);
    std::sort(texts.begin(), texts.end());
    return texts;
}

Row Measure(const std::vector<std::string>& corpus, size_t n, const fs::path& folder)
{
    Row row{};
    row.n = n;
    std::vector<std::string> texts(corpus.begin(), corpus.begin() + static_cast<ptrdiff_t>(n));
    QuerySet queries = Queries(texts);
    std::string storePath = (folder / ("store-" + std::to_string(n) + ".dic")).string();
    std::string ftsPath = (folder / ("fts-" + std::to_string(n) + ".db")).string();

    row.storeRegister = Seconds([&] {
        Store s(storePath, true);
        for (const std::string& t : texts)
            s.Register(t);
        s.Save();
    });
    row.ftsRegister = Seconds([&] { BuildDatabase(ftsPath, corpus, n); });
    row.storeBytes = fs::file_size(storePath);
    row.ftsBytes = fs::file_size(ftsPath);

    const int runs = 9;
    std::tie(row.storeOpenFrequent, row.ftsOpenFrequent) =
        MediansOfPair(runs, [&] { InProcess("store", storePath, queries.frequent); },
                      [&] { InProcess("fts", ftsPath, queries.frequent); });
    std::tie(row.storeOpenRare, row.ftsOpenRare) = MediansOfPair(
        runs, [&] { InProcess("store", storePath, queries.rare); }, [&] { InProcess("fts", ftsPath, queries.rare); });

    std::tie(row.storeLoadFirst, row.ftsLoadFirst) = MediansOfPair(
        runs,
        [&] {
            Store s(storePath, false);
            s.Load();
            s.Query(queries.frequent);
        },
        [&] {
            sqlite3* db = OpenDatabase(ftsPath);
            FtsQuery(db, queries.frequent);
            sqlite3_close(db);
        });

    Store s(storePath, false);
    s.Load();
    sqlite3* db = OpenDatabase(ftsPath);
    // Every query's texts, both ways, before anything is timed.
    std::vector<std::string> all = {queries.frequent, queries.rare};
    all.insert(all.end(), queries.mixed.begin(), queries.mixed.end());
    for (const std::string& q : all) {
        auto mine = StoreTexts(s, s.Query(q));
        auto theirs = FtsTexts(corpus, FtsQuery(db, q));
        if (mine != theirs)
            Die("the two sides differ on \"" + q + "\" at " + std::to_string(n) + " texts: " +
                std::to_string(mine.size()) + " against " + std::to_string(theirs.size()));
    }
    row.frequentHits = s.Query(queries.frequent).size();
    row.rareHits = s.Query(queries.rare).size();
    row.storeFrequent = MedianOf(9, [&] { s.Query(queries.frequent); });
    row.ftsFrequent = MedianOf(9, [&] { FtsQuery(db, queries.frequent); });
    row.storeRare = MedianOf(9, [&] { s.Query(queries.rare); });
    row.ftsRare = MedianOf(9, [&] { FtsQuery(db, queries.rare); });
    row.storeMixed = MedianOf(3, [&] {
        for (const std::string& q : queries.mixed)
            s.Query(q);
    });
    row.ftsMixed = MedianOf(3, [&] {
        for (const std::string& q : queries.mixed)
            FtsQuery(db, q);
    });
    sqlite3_close(db);
    std::printf("  %zu texts: %zu queries agree (\"%s\" %zu hits, rare \"%s\" %zu hits); files %ju / %ju bytes\n", n,
                all.size(), queries.frequent.c_str(), row.frequentHits, queries.rare.c_str(), row.rareHits,
                row.storeBytes, row.ftsBytes);
    std::fflush(stdout);
    return row;
}

void Report(const std::vector<Row>& rows)
{
    struct Column {
        const char* what;
        double Row::*store;
        double Row::*fts;
        const char* target;
    };
    const Column columns[] = {
        {"register and store", &Row::storeRegister, &Row::ftsRegister, "<= 2"},
        {"open + frequent query, new process", &Row::storeOpenFrequent, &Row::ftsOpenFrequent, "<= 1"},
        {"open + rare query, new process", &Row::storeOpenRare, &Row::ftsOpenRare, "<= 1"},
        {"frequent query alone, in process", &Row::storeFrequent, &Row::ftsFrequent, "<= 1"},
        {"rare query alone, in process", &Row::storeRare, &Row::ftsRare, ""},
        {"load and first query, in process", &Row::storeLoadFirst, &Row::ftsLoadFirst, "<= 2"},
        {"40 queries of 1-4 words, in process", &Row::storeMixed, &Row::ftsMixed, ""},
    };
    std::printf("\n%-38s %9s %12s %12s %8s %7s\n", "work", "texts", "store ms", "fts5 ms", "ratio", "target");
    for (const Column& c : columns) {
        for (const Row& r : rows)
            std::printf("%-38s %9zu %12.3f %12.3f %7.2fx %7s\n", c.what, r.n, 1000 * (r.*c.store),
                        1000 * (r.*c.fts), (r.*c.store) / (r.*c.fts), c.target);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    self = fs::canonical("/proc/self/exe").string();
    if (argc >= 3 && std::strcmp(argv[1], "--pool") == 0) {
        poolMegabytes = std::atoi(argv[2]);
        if (poolMegabytes < 1 || poolMegabytes > 255)
            Die("the pool is 1 to 255 MB");
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--child") == 0)
        return Child(argv[2], argv[3], argv[4], argc == 6 ? std::atoi(argv[5]) : 1);
    if (argc == 4 && std::strcmp(argv[1], "--register-fts") == 0) {
        // FTS5's side of it, for its time and memory beside the store's.
        size_t n = std::strtoul(argv[2], nullptr, 10);
        std::vector<std::string> texts = Corpus(n);
        fs::path file = fs::temp_directory_path() / ("recstore-corpus-bench-" + std::to_string(getpid()) + ".db");
        for (int k = std::atoi(argv[3]); k > 0; --k)
            BuildDatabase(file.string(), texts, texts.size());
        fs::remove(file);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--register") == 0) {
        // For profiling: only the store's registration of N texts, TIMES times.
        size_t n = std::strtoul(argv[2], nullptr, 10);
        std::vector<std::string> texts = Corpus(n);
        fs::path file = fs::temp_directory_path() / ("recstore-corpus-bench-" + std::to_string(getpid()) + ".dic");
        for (int k = std::atoi(argv[3]); k > 0; --k) {
            Store s(file.string(), true);
            for (const std::string& t : texts)
                s.Register(t);
            s.Save();
            std::fprintf(stderr, "swap reads %u, writes %u\n", s.SwapReads(), s.SwapWrites());
        }
        fs::remove(file);
        return 0;
    }
    std::vector<size_t> sizes = {1000, 10000, 100000, 300000};
    std::string keep;
    for (int a = 1; a < argc; a += 2) {
        if (a + 1 < argc && std::strcmp(argv[a], "--sizes") == 0) {
            sizes.clear();
            for (const char* p = argv[a + 1]; *p;) {
                char* end;
                sizes.push_back(std::strtoul(p, &end, 10));
                p = *end ? end + 1 : end;
            }
        } else if (a + 1 < argc && std::strcmp(argv[a], "--keep") == 0) {
            keep = argv[a + 1];
        } else {
            std::fprintf(stderr, "usage: recstore_corpus_bench [--pool MB] [--sizes N,N,...] [--keep DIR]\n");
            return 2;
        }
    }
    std::vector<std::string> corpus = Corpus(*std::max_element(sizes.begin(), sizes.end()));
    std::printf("corpus: %zu distinct lines from /usr/share/doc; page cache %d MB on each side\n", corpus.size(),
                poolMegabytes);
    fs::path folder =
        keep.empty() ? fs::temp_directory_path() / ("recstore-corpus-bench-" + std::to_string(getpid())) : fs::path(keep);
    fs::create_directories(folder);
    std::vector<Row> rows;
    for (size_t n : sizes) {
        if (n > corpus.size()) {
            std::printf("  %zu texts: skipped, the corpus has %zu\n", n, corpus.size());
            continue;
        }
        rows.push_back(Measure(corpus, n, folder));
    }
    if (keep.empty())
        fs::remove_all(folder);
    Report(rows);
    return 0;
}
