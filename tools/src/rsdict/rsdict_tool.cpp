// tools/rsdict: the record store's dictionary from the command line, through
// the store's own exports. A DICT that starts with a drive letter is a file in
// the machine, opened with the kernel's CreateFile; any other DICT is a host
// file, read where the store asks. Registering stores what it has done whenever
// the swap file runs low, so that running out of it loses no stored work.
#include "command_line.h"
#include "dictionary.h"
#include "error_exit.h"
#include "page_file.h"

#include <recstore.h>
#include <winbase.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using platform::recstore::Dictionary;
using platform::recstore::BufferManager;
using platform::recstore::HostFile;

const tools::CommandLine kCommandLine("rsdict",
                                      {"[OPTIONS] DICT register TEXTFILE", "[OPTIONS] DICT intern TEXT",
                                       "[OPTIONS] DICT token TOKEN", "[OPTIONS] DICT query [--exact] [--text] WORDS...",
                                       "[OPTIONS] DICT dump", "[OPTIONS] DICT validate"},
                                      "options: --buffers N (4096-byte buffers in the pool, 20-16384; 512)\n"
                                      "         --swap-pages N (pages of the swap file, 1-32767; 32000)\n");

// code 2: the command line is wrong; 1: the command failed.
[[noreturn]] void Fail(int code, const std::string& what)
{
    if (code == 2) throw tools::UsageError(what);
    throw tools::Failure(what);
}

std::vector<uint8_t> Rstring(const std::string& text)
{
    if (text.size() > RSTRING_MAX)
        Fail(1, "text longer than 65535 bytes");
    std::vector<uint8_t> r(RSTRING_HEADER + text.size());
    stringToRstringInPlace(static_cast<WORD>(text.size()), text.data(), 0, reinterpret_cast<rstring*>(r.data()));
    return r;
}
const rstring* R(const std::vector<uint8_t>& r) { return reinterpret_cast<const rstring*>(r.data()); }

bool IsMachinePath(const std::string& path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The swap file ran out: the store behind the context is no longer usable.
struct SwapExhausted {};

// Settings of the store the tool sets up.
struct Settings {
    uint16_t buffers = 512;
    uint16_t swapPages = 32000;
};

enum class Use { Read, Change };

// Calls fn with the error exit of bm armed; false when the store jumped to it.
// The frame that holds the jump buffer does nothing else, so that no variable
// of the caller lives across the jump.
[[gnu::noipa]] bool CallArmed(BMcontext* bm, void (*fn)(void*), void* calls)
{
    jmp_buf exit;
    if (setjmp(exit))
        return false;
    BM_ARM_ERROR_EXIT(bm, exit);
    fn(calls);
    std::memset(bm->bytes + BM_ERROR_EXIT_OFFSET, 0, 32);
    return true;
}

// The store, its dictionary and the file it is bound to. A host DICT that the
// command changes is worked on as a copy beside it, which replaces it when the
// work is stored, so that a failure keeps the old file; a machine DICT is
// stored in place.
class Session {
public:
    Session(const std::string& path, Use use, const Settings& settings) : path_(path)
    {
        // A constructor that fails runs no destructor: what it set up is let go here.
        try {
            bm_ = BMWinSetup(settings.buffers, settings.swapPages);
            if (!bm_)
                Fail(1, "cannot set up the buffer manager");
            sd_ = SDWinSetup(bm_);
            if (!sd_)
                Fail(1, "cannot set up the dictionary");
            bool mayCreate = use == Use::Change;
            if (IsMachinePath(path)) {
                exists_ = GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
                if (!exists_ && !mayCreate)
                    Fail(1, "no dictionary " + path);
                handle_ = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     exists_ ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (handle_ == INVALID_HANDLE_VALUE)
                    Fail(1, "cannot open " + path);
                SDSetFile(sd_, handle_, 0);
            } else {
                std::error_code error;
                exists_ = std::filesystem::exists(path, error);
                if (!exists_ && !mayCreate)
                    Fail(1, "no dictionary " + path);
                std::string open = path;
                if (use == Use::Change) {
                    work_ = path + ".tmp";
                    std::filesystem::remove(work_, error);
                    if (exists_ && !std::filesystem::copy_file(path, work_, error))
                        Fail(1, "cannot copy " + path);
                    open = work_;
                }
                host_ = HostFile::Open(open, use == Use::Change);
                if (!host_)
                    Fail(1, "cannot open " + open);
                Dictionary::Of(sd_)->BindFiles(host_.get(), host_.get());
            }
            if (exists_) {
                DWORD out = 1;
                Guarded([&] { loadStrDict(sd_, &out); });
                if (out != 0)
                    Fail(1, "not a valid dictionary: " + path);
            }
        } catch (...) {
            Close();
            throw;
        }
    }
    ~Session() { Close(); }
    StrDict* sd() { return sd_; }
    bool Existed() const { return exists_; }
    BufferManager& Manager() { return Dictionary::Of(sd_)->Manager(); }

    // Runs calls into the store with the error exit armed: an exhausted swap
    // file comes back as SwapExhausted.
    template <class F>
    void Guarded(F&& calls)
    {
        using Calls = std::remove_reference_t<F>;
        if (!CallArmed(bm_, [](void* c) { (*static_cast<Calls*>(c))(); }, &calls))
            throw SwapExhausted{};
    }

    // Stores the dictionary into its file (for a host DICT, the copy beside it).
    void Store()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
        else
            host_->Seek(0);
        DWORD out = 1;
        stored_ = false;
        Guarded([&] { storeStrDict(sd_, &out); });
        if (out != 0 || (host_ && !host_->Finish()))
            Fail(1, "cannot store " + path_);
        stored_ = true;
    }
    // The stored copy takes the place of DICT; false when nothing was stored.
    bool Commit()
    {
        if (work_.empty() || !stored_)
            return stored_;
        host_.reset();
        std::error_code error;
        std::filesystem::rename(work_, path_, error);
        if (error)
            Fail(1, "cannot write " + path_);
        work_.clear();
        return true;
    }

    std::string String(DWORD token)
    {
        DWORD size[2];
        SizeOfString(sd_, token, size);
        if (size[0] != 0)
            Fail(1, "no string for token");
        std::vector<uint8_t> buffer(RSTRING_HEADER + (size[1] & 0xFFFF));
        DWORD out = 1;
        Token2String(sd_, token, reinterpret_cast<rstring*>(buffer.data()), &out);
        if (out != 0)
            Fail(1, "no string for token");
        return std::string(reinterpret_cast<const char*>(buffer.data()) + RSTRING_HEADER,
                           RstringLength(reinterpret_cast<const rstring*>(buffer.data())));
    }

    // The first 32 bytes of the file, its magic.
    std::string Magic()
    {
        uint8_t magic[32] = {};
        bool read;
        if (handle_ != INVALID_HANDLE_VALUE) {
            DWORD got = 0;
            SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
            read = ReadFile(handle_, magic, sizeof magic, &got, nullptr) && got == sizeof magic;
        } else {
            read = host_->Seek(0) && host_->Read(magic, sizeof magic);
        }
        if (!read)
            Fail(1, "cannot read " + path_);
        std::string text(reinterpret_cast<const char*>(magic), sizeof magic);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

private:
    void Close()
    {
        if (!work_.empty()) {
            host_.reset();
            std::error_code error;
            std::filesystem::remove(work_, error);
            work_.clear();
        }
        // After the swap file ran out, the store is only torn down.
        DWORD out;
        if (sd_) {
            SDUnsetFile(sd_);
            uninitStrDict(sd_, &out);
            ztMemFree(sd_, nullptr);
            sd_ = nullptr;
        }
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        if (bm_) {
            BMuninit(bm_, BMFileUnset);
            ztMemFree(bm_, nullptr);
            bm_ = nullptr;
        }
    }
    std::string path_;
    std::string work_;
    BMcontext* bm_ = nullptr;
    StrDict* sd_ = nullptr;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::unique_ptr<HostFile> host_;
    bool exists_ = false;
    bool stored_ = false;
};

void PrintToken(DWORD token) { std::printf("0x%08X\n", token); }

DWORD ParseToken(const std::string& text)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end || value > 0xFFFFFFFFul)
        Fail(2, "not a token: " + text);
    return static_cast<DWORD>(value);
}

std::string Printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        char hex[8];
        if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c > 0x7E) {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

// Swap pages kept in hand while registering: below this many the work so far
// is stored, which lets the stored heap pages leave the swap file; when storing
// does not win twice as many back, registration stops there.
uint32_t SwapReserve(BufferManager& m) { return 64u + m.AllocatedBuffers(); }
uint32_t SwapFree(BufferManager& m) { return m.SwapPagesLeft(); }

int Register(const std::string& dict, const std::string& textFile, const Settings& settings)
{
    std::ifstream in(textFile, std::ios::binary);
    if (!in)
        Fail(1, "cannot read " + textFile);
    Session s(dict, Use::Change, settings);
    BufferManager& m = s.Manager();
    uint64_t registered = 0, stored = 0;
    std::string line;
    try {
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (SwapFree(m) < SwapReserve(m)) {
                s.Store();
                stored = registered;
                if (SwapFree(m) < 2 * SwapReserve(m)) {
                    s.Commit();
                    std::fflush(stdout);
                    Fail(1, "the swap file is full: stopped after " + std::to_string(registered) +
                                " texts, all of them stored in " + dict);
                }
            }
            auto r = Rstring(line);
            DWORD out[2] = {1, 0};
            int done = 0;
            s.Guarded([&] {
                String2Token(s.sd(), R(r), out);
                if (out[0] == 0)
                    done = SDregisterString(s.sd(), R(r), out[1]);
            });
            if (out[0] != 0 || done != 1)
                Fail(1, "cannot register: " + line);
            PrintToken(out[1]);
            ++registered;
        }
        s.Store();
    } catch (const SwapExhausted&) {
        std::fflush(stdout);
        bool kept = s.Commit();
        Fail(1, "the swap file is exhausted after " + std::to_string(registered) + " texts; " +
                    (kept ? "the first " + std::to_string(stored) + " are stored in " + dict
                          : s.Existed() ? dict + " is left as it was" : std::string("nothing was stored")));
    }
    s.Commit();
    return 0;
}

int Query(Session& s, const std::vector<std::string>& args)
{
    bool exact = false, withText = false;
    std::string words;
    bool options = true;
    for (const std::string& a : args) {
        if (options && a == "--exact")
            exact = true;
        else if (options && a == "--text")
            withText = true;
        else if (options && a == "--")
            options = false;
        else {
            words += (words.empty() ? "" : " ") + a;
            options = false;
        }
    }
    auto r = Rstring(words);
    SCquery q{};
    const rstring* p = R(r);
    std::memcpy(q.bytes + SCQ_TEXT_OFFSET, &p, sizeof p);
    q.bytes[SCQ_FLAGS_OFFSET] = exact ? SCQ_EXACT : 0;
    std::vector<DWORD> tokens;
    s.Guarded([&] {
        SCdoQuery(s.sd(), &q, s.sd());
        SCsetToken(s.sd(), &q);
        for (LONG token; (token = SCgetToken(s.sd(), &q)) != -1;)
            tokens.push_back(static_cast<DWORD>(token));
        SCendQuery(&q, s.sd());
    });
    for (DWORD token : tokens) {
        if (withText) {
            std::string text;
            s.Guarded([&] { text = s.String(token); });
            std::printf("0x%08X\t%s\n", token, Printable(text).c_str());
        } else {
            PrintToken(token);
        }
    }
    return 0;
}

const char* KindName(DWORD key)
{
    static const char* const names[] = {"string", "unigram", "bigram", "trigram", "word",
                                        "wordlist", "result", "textlist", "serial"};
    return key >> 24 < 9 ? names[key >> 24] : "other";
}

int Dump(Session& s)
{
    Dictionary& d = *Dictionary::Of(s.sd());
    std::printf("magic %s\n", Printable(s.Magic()).c_str());
    std::printf("heap pages %u\n", d.Heap().PageCount());
    std::printf("directory pages %u\n", d.Heap().DirPageCount());
    std::printf("entries %d\n", d.Tokens().EntryCount());
    std::vector<std::pair<DWORD, platform::recstore::SDentry>> entries;
    d.Tokens().ForEach([&](uint8_t* raw) {
        platform::recstore::STvalue v;
        std::memcpy(v.data(), raw + 4, 12);
        entries.emplace_back(platform::base::LoadU32(raw), platform::recstore::SDentry::From(v));
        return false;
    });
    for (auto& [key, e] : entries) {
        std::printf("0x%08X %s handle 0x%08X use %d length %u user %d", key, KindName(key),
                    static_cast<DWORD>(e.hCache), e.use, e.length, e.user);
        platform::recstore::Text text;
        DWORD kind = key >> 24;
        if ((kind == SDKIND_STRING || kind == SDKIND_WORD) && d.LoadString(key, text))
            std::printf(" \"%s\"", Printable(std::string(text.bytes.begin(), text.bytes.end())).c_str());
        else if (kind != SDKIND_STRING && kind != SDKIND_WORD && kind != SDKIND_SERIAL)
            std::printf(" count %u", d.ListCount(key));
        std::printf("\n");
    }
    return 0;
}

int Run(int argc, char** argv)
{
    Settings settings;
    int first = 1;
    // Options before DICT size the store: its buffer pool and its swap file.
    auto number = [&](const char* option, uint16_t least, uint16_t most) {
        if (first + 1 >= argc)
            Fail(2, std::string("missing value for ") + option);
        char* end = nullptr;
        long value = std::strtol(argv[first + 1], &end, 10);
        if (!*argv[first + 1] || *end || value < least || value > most)
            Fail(2, std::string("bad value for ") + option + ": " + argv[first + 1]);
        first += 2;
        return static_cast<uint16_t>(value);
    };
    while (first < argc) {
        if (std::strcmp(argv[first], "--buffers") == 0)
            settings.buffers = number("--buffers", 20, 16384);
        else if (std::strcmp(argv[first], "--swap-pages") == 0)
            settings.swapPages = number("--swap-pages", 1, 32767);
        else
            break;
    }
    if (argc - first < 2)
        Fail(2, "missing arguments");
    std::string dict = argv[first], command = argv[first + 1];
    std::vector<std::string> args(argv + first + 2, argv + argc);
    auto need = [&](size_t n) {
        if (args.size() != n)
            Fail(2, "wrong number of arguments for " + command);
    };
    if (command == "register") {
        need(1);
        return Register(dict, args[0], settings);
    }
    if (command == "intern") {
        need(1);
        Session s(dict, Use::Change, settings);
        auto r = Rstring(args[0]);
        DWORD out[2] = {1, 0};
        s.Guarded([&] { String2Token(s.sd(), R(r), out); });
        PrintToken(out[1]);
        s.Store();
        s.Commit();
        return 0;
    }
    if (command == "token") {
        need(1);
        DWORD token = ParseToken(args[0]);
        Session s(dict, Use::Read, settings);
        std::string text;
        s.Guarded([&] { text = s.String(token); });
        std::printf("%s\n", Printable(text).c_str());
        return 0;
    }
    if (command == "query") {
        Session s(dict, Use::Read, settings);
        return Query(s, args);
    }
    if (command == "dump") {
        need(0);
        Session s(dict, Use::Read, settings);
        return Dump(s);
    }
    if (command == "validate") {
        need(0);
        Session s(dict, Use::Read, settings);
        s.Guarded([&] { SDvalidate(s.sd()); });
        int invalid = platform::base::LoadI16(s.sd()->bytes + SD_INVALID_OFFSET);
        std::printf("%d\n", invalid);
        return invalid ? 1 : 0;
    }
    Fail(2, "unknown command " + command);
}

}  // namespace

int main(int argc, char** argv)
{
    return kCommandLine.Run(argc, argv, [&](const std::vector<std::string>&) {
        try {
            return Run(argc, argv);
        } catch (const SwapExhausted&) {
            return kCommandLine.Fail("the swap file is exhausted");
        } catch (const platform::recstore::StoreExhausted& e) {
            return kCommandLine.Fail(e.what);
        }
    });
}
