// A dictionary over a memory swap file, bound to files in memory.
#pragma once

#include "dictionary.h"
#include "page_file.h"
#include "test_swap.h"

#include <recstore.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform::recstore::test {

inline std::vector<uint8_t> Rstring(const std::string& text, int16_t attribute = 0)
{
    std::vector<uint8_t> r(RSTRING_HEADER + text.size());
    stringToRstringInPlace(static_cast<WORD>(text.size()), text.data(), attribute, reinterpret_cast<rstring*>(r.data()));
    return r;
}
inline const rstring* R(const std::vector<uint8_t>& r) { return reinterpret_cast<const rstring*>(r.data()); }

struct TestDictionary {
    TestContext context;
    StrDict sd{};
    bool live = false;

    explicit TestDictionary(uint16_t buffers = 20, uint16_t maximum = 40, uint16_t swapPages = 4000)
        : context(buffers, maximum, swapPages)
    {
        DWORD out = 1;
        initStrDict(&sd, context.bm, nullptr, nullptr, nullptr, &out);
        live = out == 0;
    }
    ~TestDictionary()
    {
        if (live) {
            DWORD out;
            uninitStrDict(&sd, &out);
        }
    }
    Dictionary& D() { return *Dictionary::Of(&sd); }
    void Bind(File& file) { D().BindFiles(&file, &file); }

    DWORD Intern(const std::string& text, int16_t attribute = 0)
    {
        DWORD out[2] = {9, 9};
        auto r = Rstring(text, attribute);
        String2Token(&sd, R(r), out);
        return out[0] == 0 ? out[1] : 0xFFFFFFFF;
    }
    // The token's string, or "<none>".
    std::string String(DWORD token)
    {
        DWORD size[2];
        SizeOfString(&sd, token, size);
        if (size[0] != 0)
            return "<none>";
        std::vector<uint8_t> buffer(RSTRING_HEADER + (size[1] & 0xFFFF));
        DWORD out = 9;
        Token2String(&sd, token, reinterpret_cast<rstring*>(buffer.data()), &out);
        if (out != 0)
            return "<none>";
        return std::string(reinterpret_cast<char*>(buffer.data()) + RSTRING_HEADER, RstringLength(reinterpret_cast<rstring*>(buffer.data())));
    }
    DWORD Load(File& file)
    {
        file.Seek(0);
        Bind(file);
        DWORD out = 9;
        loadStrDict(&sd, &out);
        return out;
    }
    // The tokens a query for words returns, in the order it gives them.
    std::vector<DWORD> Query(const std::string& words)
    {
        auto r = Rstring(words);
        SCquery q{};
        const rstring* p = R(r);
        std::memcpy(q.bytes + SCQ_TEXT_OFFSET, &p, sizeof p);
        SCdoQuery(&sd, &q, &sd);
        SCsetToken(&sd, &q);
        std::vector<DWORD> tokens;
        for (LONG token; (token = SCgetToken(&sd, &q)) != -1;)
            tokens.push_back(static_cast<DWORD>(token));
        SCendQuery(&q, &sd);
        return tokens;
    }
    DWORD Store(File& file)
    {
        file.Seek(0);
        Bind(file);
        DWORD out = 9;
        storeStrDict(&sd, &out);
        return out;
    }
};

}  // namespace platform::recstore::test
