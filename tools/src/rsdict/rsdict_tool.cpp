// tools/rsdict: the record store's dictionary from the command line, through
// the store's own exports. A DICT that starts with a drive letter is a file in
// the machine, opened with the kernel's CreateFile; any other DICT is a host
// file, read whole and written back when the dictionary changed.
#include "dictionary.h"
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
#include <vector>

namespace {

using platform::recstore::Dictionary;
using platform::recstore::MemoryFile;

constexpr const char* kUsage =
    "usage: rsdict DICT register TEXTFILE\n"
    "       rsdict DICT intern TEXT\n"
    "       rsdict DICT token TOKEN\n"
    "       rsdict DICT query [--exact] [--text] WORDS...\n"
    "       rsdict DICT dump\n"
    "       rsdict DICT validate\n";

struct Failure {
    int code;
    std::string what;
};

[[noreturn]] void Fail(int code, const std::string& what) { throw Failure{code, what}; }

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

// The store, its dictionary and the file it is bound to.
class Session {
public:
    Session(const std::string& path, bool mayCreate) : path_(path)
    {
        bm_ = BMWinSetup(200, 32000);
        if (!bm_)
            Fail(1, "cannot set up the buffer manager");
        sd_ = SDWinSetup(bm_);
        if (!sd_)
            Fail(1, "cannot set up the dictionary");
        bool exists;
        if (IsMachinePath(path)) {
            exists = GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (!exists && !mayCreate)
                Fail(1, "no dictionary " + path);
            handle_ = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 exists ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ == INVALID_HANDLE_VALUE)
                Fail(1, "cannot open " + path);
            SDSetFile(sd_, handle_, 0);
        } else {
            exists = std::filesystem::exists(path);
            if (!exists && !mayCreate)
                Fail(1, "no dictionary " + path);
            std::vector<uint8_t> bytes;
            if (exists) {
                std::ifstream in(path, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (!in && !in.eof())
                    Fail(1, "cannot read " + path);
            }
            host_ = std::make_unique<MemoryFile>(std::move(bytes));
            Dictionary::Of(sd_)->BindFiles(host_.get(), host_.get());
        }
        if (exists) {
            DWORD out = 1;
            loadStrDict(sd_, &out);
            if (out != 0)
                Fail(1, "not a valid dictionary: " + path);
        }
    }
    ~Session()
    {
        DWORD out;
        if (sd_) {
            SDUnsetFile(sd_);
            uninitStrDict(sd_, &out);
            ztMemFree(sd_, nullptr);
        }
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        if (bm_) {
            BMuninit(bm_, BMFileUnset);
            ztMemFree(bm_, nullptr);
        }
    }
    StrDict* sd() { return sd_; }
    BMcontext* bm() { return bm_; }

    void Store()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
        else
            host_->Seek(0);
        DWORD out = 1;
        storeStrDict(sd_, &out);
        if (out != 0)
            Fail(1, "cannot store " + path_);
        if (host_) {
            // Written beside and renamed over, so that a failed write keeps the old file.
            std::string temp = path_ + ".tmp";
            {
                std::ofstream outFile(temp, std::ios::binary | std::ios::trunc);
                outFile.write(reinterpret_cast<const char*>(host_->Bytes().data()),
                              static_cast<std::streamsize>(host_->Bytes().size()));
                if (!outFile)
                    Fail(1, "cannot write " + path_);
            }
            std::error_code error;
            std::filesystem::rename(temp, path_, error);
            if (error)
                Fail(1, "cannot write " + path_);
        }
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

private:
    std::string path_;
    BMcontext* bm_ = nullptr;
    StrDict* sd_ = nullptr;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::unique_ptr<MemoryFile> host_;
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

int Register(Session& s, const std::string& textFile)
{
    std::ifstream in(textFile, std::ios::binary);
    if (!in)
        Fail(1, "cannot read " + textFile);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto r = Rstring(line);
        DWORD out[2];
        String2Token(s.sd(), R(r), out);
        if (out[0] != 0 || SDregisterString(s.sd(), R(r), out[1]) != 1)
            Fail(1, "cannot register: " + line);
        PrintToken(out[1]);
    }
    s.Store();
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
    SCdoQuery(s.sd(), &q, s.sd());
    SCsetToken(s.sd(), &q);
    for (LONG token; (token = SCgetToken(s.sd(), &q)) != -1;) {
        if (withText)
            std::printf("0x%08X\t%s\n", static_cast<DWORD>(token), Printable(s.String(token)).c_str());
        else
            PrintToken(static_cast<DWORD>(token));
    }
    SCendQuery(&q, s.sd());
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
    std::printf("magic Quillon.2.001.00\n");
    std::printf("heap pages %u\n", d.Heap().PageCount());
    std::printf("directory pages %u\n", d.Heap().DirPageCount());
    std::printf("entries %d\n", d.Tokens().EntryCount());
    std::vector<std::pair<DWORD, platform::recstore::SDentry>> entries;
    d.Tokens().ForEach([&](uint8_t* raw) {
        platform::recstore::STvalue v;
        std::memcpy(v.data(), raw + 4, 12);
        entries.emplace_back(platform::recstore::Get32(raw), platform::recstore::SDentry::From(v));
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
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 3)
        Fail(2, "missing arguments\n" + std::string(kUsage));
    std::string dict = argv[1], command = argv[2];
    std::vector<std::string> args(argv + 3, argv + argc);
    auto need = [&](size_t n) {
        if (args.size() != n)
            Fail(2, "wrong number of arguments for " + command);
    };
    if (command == "register") {
        need(1);
        Session s(dict, true);
        return Register(s, args[0]);
    }
    if (command == "intern") {
        need(1);
        Session s(dict, true);
        auto r = Rstring(args[0]);
        DWORD out[2];
        String2Token(s.sd(), R(r), out);
        PrintToken(out[1]);
        s.Store();
        return 0;
    }
    if (command == "token") {
        need(1);
        DWORD token = ParseToken(args[0]);
        Session s(dict, false);
        std::printf("%s\n", Printable(s.String(token)).c_str());
        return 0;
    }
    if (command == "query") {
        Session s(dict, false);
        return Query(s, args);
    }
    if (command == "dump") {
        need(0);
        Session s(dict, false);
        return Dump(s);
    }
    if (command == "validate") {
        need(0);
        Session s(dict, false);
        SDvalidate(s.sd());
        int invalid = platform::recstore::GetI16(s.sd()->bytes + SD_INVALID_OFFSET);
        std::printf("%d\n", invalid);
        return invalid ? 1 : 0;
    }
    Fail(2, "unknown command " + command);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const Failure& f) {
        std::fprintf(stderr, "rsdict: %s\n", f.what.c_str());
        return f.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rsdict: %s\n", e.what());
        return 1;
    }
}
