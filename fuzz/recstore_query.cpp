// Query texts as untrusted input, over a small registered corpus: the first
// byte chooses the flags, the rest is the query. Results must come in
// ascending token order, each one a token registered under some text.
#include "recstore_fuzz_support.h"

#include <cstdlib>
#include <cstring>
#include <set>

using namespace recstore_fuzz;

namespace {

const char* const kTexts[] = {
    "Red car, red.",
    "The scars of the old harbour",
    "Sunset over SCARBOROUGH \xE9t\xE9 2 3",
    "a b c abc abcd",
};

struct Corpus {
    Store store;
    std::set<DWORD> registered;
    Corpus()
    {
        for (const char* text : kTexts) {
            auto r = Rstring(text);
            DWORD out[2];
            String2Token(store.sd, reinterpret_cast<rstring*>(r.data()), out);
            SDregisterString(store.sd, reinterpret_cast<rstring*>(r.data()), out[1]);
            registered.insert(out[1]);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Corpus corpus;
    jmp_buf exit;
    if (setjmp(exit))
        std::abort();
    BM_ARM_ERROR_EXIT(corpus.store.bm, exit);
    uint8_t flags = size ? data[0] & SCQ_EXACT : 0;
    std::string text = size ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
    if (text.size() > RSTRING_MAX)
        text.resize(RSTRING_MAX);
    auto r = Rstring(text);
    std::vector<uint8_t> query(SCQUERY_SIZE, 0);
    const rstring* p = reinterpret_cast<rstring*>(r.data());
    std::memcpy(query.data() + SCQ_TEXT_OFFSET, &p, sizeof p);
    query[SCQ_FLAGS_OFFSET] = flags;
    auto* q = reinterpret_cast<SCquery*>(query.data());
    int found = SCdoQuery(corpus.store.sd, q, corpus.store.sd);
    SCsetToken(corpus.store.sd, q);
    LONG previous = -1;
    int count = 0;
    for (LONG token; (token = SCgetToken(corpus.store.sd, q)) != -1; ++count) {
        if (token <= previous || !corpus.registered.count(static_cast<DWORD>(token)))
            std::abort();
        previous = token;
    }
    if ((found != 0) != (count != 0))
        std::abort();
    SCendQuery(q, corpus.store.sd);
    return 0;
}
