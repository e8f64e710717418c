// What the record store's fuzz targets share: a dictionary over the default
// swap file whose error exit is armed, bound to files in memory.
#pragma once

#include "dictionary.h"
#include "page_file.h"

#include <recstore.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

namespace recstore_fuzz {

using platform::recstore::Dictionary;
using platform::recstore::MemoryFile;

inline std::vector<uint8_t> Rstring(const std::string& text, int16_t attribute = 0)
{
    std::vector<uint8_t> r(RSTRING_HEADER + text.size());
    stringToRstringInPlace(static_cast<WORD>(text.size()), text.data(), attribute, reinterpret_cast<rstring*>(r.data()));
    return r;
}

inline std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    return lines;
}

struct Store {
    BMcontext* bm = BMWinSetup(40, 4000);
    StrDict* sd = bm ? SDWinSetup(bm) : nullptr;
    ~Store()
    {
        DWORD out;
        if (sd) {
            uninitStrDict(sd, &out);
            ztMemFree(sd, nullptr);
        }
        if (bm) {
            BMuninit(bm, BMFileUnset);
            ztMemFree(bm, nullptr);
        }
    }
    Dictionary& D() { return *Dictionary::Of(sd); }
};

}  // namespace recstore_fuzz
