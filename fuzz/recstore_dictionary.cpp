// Dictionary files as untrusted input. An input that starts with the file's
// magic is loaded as it is; any other input is a recipe: its lines are
// registered as texts into a new dictionary, which is stored, and lines of the
// form "@OFFSET=BYTE" then damage the stored bytes before they are loaded.
// Whatever loads must answer every token, validate, query and store again
// without reading or writing outside a page.
#include "recstore_fuzz_support.h"

#include <cstdlib>
#include <cstring>

using namespace recstore_fuzz;

namespace {

std::vector<uint8_t> FromRecipe(const uint8_t* data, size_t size)
{
    Store maker;
    if (!maker.sd)
        return {};
    std::vector<std::pair<size_t, uint8_t>> patches;
    DWORD text = 0;
    for (const std::string& line : Lines(data, size)) {
        if (line.size() > 1 && line[0] == '@') {
            size_t eq = line.find('=');
            if (eq != std::string::npos)
                patches.emplace_back(std::strtoul(line.c_str() + 1, nullptr, 10),
                                     static_cast<uint8_t>(std::strtoul(line.c_str() + eq + 1, nullptr, 10)));
            continue;
        }
        auto r = Rstring(line);
        DWORD out[2];
        String2Token(maker.sd, reinterpret_cast<rstring*>(r.data()), out);
        if (!text)
            text = out[1];
        SDregisterString(maker.sd, reinterpret_cast<rstring*>(r.data()), text);
        SDregisterString(maker.sd, reinterpret_cast<rstring*>(r.data()), out[1]);
    }
    MemoryFile file;
    maker.D().BindFiles(&file, &file);
    DWORD out = 1;
    storeStrDict(maker.sd, &out);
    std::vector<uint8_t> bytes = file.Bytes();
    for (auto [offset, value] : patches)
        if (offset < bytes.size())
            bytes[offset] = value;
    return bytes;
}

void Exercise(Store& s)
{
    std::vector<DWORD> keys;
    s.D().Tokens().ForEach([&](uint8_t* entry) {
        keys.push_back(platform::base::LoadU32(entry));
        return false;
    });
    for (DWORD key : keys) {
        if (key >> 24 != SDKIND_STRING)
            continue;
        DWORD size[2];
        SizeOfString(s.sd, key, size);
        if (size[0] != 0)
            continue;
        std::vector<uint8_t> buffer(RSTRING_HEADER + (size[1] & 0xFFFF));
        DWORD out;
        Token2String(s.sd, key, reinterpret_cast<rstring*>(buffer.data()), &out);
        LONG cmp[2];
        cmpToken2Token(s.sd, key, keys.front(), cmp);
        std::vector<DWORD> list;
        s.D().ListEntries(key, list);
    }
    SDvalidate(s.sd);
    for (const char* q : {"", "a", "re", "red", "red car", "CARS"}) {
        auto text = Rstring(q);
        std::vector<uint8_t> query(SCQUERY_SIZE, 0);
        const rstring* r = reinterpret_cast<rstring*>(text.data());
        std::memcpy(query.data() + SCQ_TEXT_OFFSET, &r, sizeof r);
        auto* sq = reinterpret_cast<SCquery*>(query.data());
        SCdoQuery(s.sd, sq, s.sd);
        SCsetToken(s.sd, sq);
        for (int i = 0; i < 100000 && SCgetToken(s.sd, sq) != -1; ++i) {
        }
        SCendQuery(sq, s.sd);
    }
    auto more = Rstring("one more text");
    SDregisterString(s.sd, reinterpret_cast<rstring*>(more.data()), 0x00ABCDEF);
    for (DWORD key : keys)
        if (key >> 24 == SDKIND_STRING && key != 0) {
            DWORD out;
            SDremoveString(s.sd, key, &out);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char kMagic[] = "Quillon.";
    std::vector<uint8_t> bytes;
    if (size >= 8 && std::memcmp(data, kMagic, 8) == 0)
        bytes.assign(data, data + size);
    else
        bytes = FromRecipe(data, size);

    Store s;
    if (!s.sd)
        return 0;
    jmp_buf exit;
    if (setjmp(exit))
        std::abort();  // a damaged file must never exhaust the store
    BM_ARM_ERROR_EXIT(s.bm, exit);
    MemoryFile file(bytes);
    s.D().BindFiles(&file, &file);
    DWORD out = 9;
    loadStrDict(s.sd, &out);
    Exercise(s);
    MemoryFile copy;
    s.D().BindOut(&copy);
    SDStoreAs(s.sd, &out);
    if (out == 0) {
        Store again;
        MemoryFile reread(copy.Bytes());
        again.D().BindFiles(&reread, &reread);
        loadStrDict(again.sd, &out);
        if (out != 0)
            std::abort();  // what was stored must load
    }
    return 0;
}
