#include "query.h"

#include "record_state.h"
#include "radix_sort.h"
#include "words.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace platform::recstore {

namespace {

std::vector<uint8_t> StripMarkers(std::vector<uint8_t> p)
{
    if (!p.empty() && p.front() == kWordStart)
        p.erase(p.begin());
    if (!p.empty() && p.back() == kWordEnd)
        p.pop_back();
    return p;
}

bool IsMarker(uint8_t c) { return c == kWordStart || c == kWordEnd; }

}  // namespace

namespace {
// A query record has no initialisation call: the caller fills in the text and
// the flags and runs it, so the rest of the record may hold anything. Only
// states this library made and has not ended are taken from a record.
// Contexts on different threads may run queries at the same time.
std::mutex liveLock;
std::unordered_set<const Query*>& LiveQueries()
{
    static std::unordered_set<const Query*> live;
    return live;
}
// Every query ended makes a new epoch; a thread remembers the state it found
// live last and in which epoch, so that reading a result token by token asks
// the registry once.
std::atomic<uint64_t> endedQueries{0};
thread_local const Query* lastLive = nullptr;
thread_local uint64_t lastLiveEpoch = 0;
}  // namespace

Query* Query::Of(const SCquery* q)
{
    Query* state = q ? StateAt<Query>(q->bytes, kQueryStateOffset) : nullptr;
    if (!state)
        return nullptr;
    uint64_t epoch = endedQueries.load(std::memory_order_acquire);
    if (state == lastLive && epoch == lastLiveEpoch)
        return state;
    std::lock_guard<std::mutex> lock(liveLock);
    if (!LiveQueries().count(state))
        return nullptr;
    lastLive = state;
    lastLiveEpoch = endedQueries.load(std::memory_order_acquire);
    return state;
}

Query& Query::For(SCquery* q)
{
    Query* state = Of(q);
    if (!state) {
        state = new Query;
        std::lock_guard<std::mutex> lock(liveLock);
        LiveQueries().insert(state);
        SetStateAt(q->bytes, kQueryStateOffset, state);
    }
    return *state;
}

void Query::End(SCquery* q, Dictionary& d)
{
    Query* state = Of(q);
    if (!state)
        return;
    {
        std::lock_guard<std::mutex> lock(liveLock);
        LiveQueries().erase(state);
        endedQueries.fetch_add(1, std::memory_order_acq_rel);
    }
    delete state;
    SetStateAt<Query>(q->bytes, kQueryStateOffset, nullptr);
}

namespace {
// Sorts (radix sort, linear in the count), then drops repeats.
void SortUnique(std::vector<uint32_t>& keys)
{
    RadixSort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

// The keys of sorted a that are also in sorted b.
void KeepCommon(std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    auto out = a.begin();
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i) {
        while (j != b.end() && *j < *i)
            ++j;
        if (j != b.end() && *j == *i)
            *out++ = *i;
    }
    a.erase(out, a.end());
}
}  // namespace

bool Query::UnionDown(Dictionary& d, const Keys& keys, Keys& out)
{
    out.clear();
    if (keys.empty())
        return false;
    d.AppendListsEntries(keys, out);
    SortUnique(out);
    return true;
}

bool Query::IntersectDown(Dictionary& d, const Keys& keys, Keys& out)
{
    out.clear();
    if (keys.empty())
        return false;
    d.ListEntries(keys[0], out);
    SortUnique(out);
    Keys list;
    for (size_t i = 1; i < keys.size() && !out.empty(); ++i) {
        d.ListEntries(keys[i], list);
        SortUnique(list);
        KeepCommon(out, list);
    }
    return true;
}

Query::Keys Query::Verify(Dictionary& d, const Keys& candidates, uint32_t kind, const std::vector<uint8_t>& pattern,
                          bool folded)
{
    SubstringSearch search(StripMarkers(pattern), folded);
    Keys hits;
    for (uint32_t c : candidates) {
        Text text;
        // A candidate without a record of that kind is no match.
        if (d.LoadString(WithKind(c, kind), text) && search.In(text.bytes))
            hits.push_back(c);
    }
    return hits;
}

bool Query::QueryAll(Dictionary& d)
{
    Keys textLists;
    d.Tokens().Scan([&](const uint8_t* entry) {
        uint32_t key = base::LoadU32(entry);
        if (KindOf(key) == SDKIND_TEXTLIST)
            textLists.push_back(key);
    });
    if (!UnionDown(d, textLists, result_))
        return false;
    return !result_.empty();
}

bool Query::WordSearch(Dictionary& d, const std::vector<uint8_t>& w, Keys& textLists)
{
    textLists.clear();
    size_t n = w.size();
    if (n == 0)
        return false;
    Keys postings, step;
    auto existing = [&](uint32_t key) { return d.ListHasEntries(key); };
    if (n == 1) {
        if (!existing(UnigramKey(w[0])) || !UnionDown(d, {UnigramKey(w[0])}, step) || !UnionDown(d, step, postings) ||
            !UnionDown(d, postings, step))
            return false;
        postings.swap(step);
    } else if (n == 2) {
        if (!existing(BigramKey(w[0], w[1])) || !UnionDown(d, {BigramKey(w[0], w[1])}, step) ||
            !UnionDown(d, step, postings))
            return false;
    } else if (n == 3) {
        uint32_t trigram = TrigramKey(w[0], w[1], w[2]);
        if (!existing(trigram) || !UnionDown(d, {trigram}, postings))
            return false;
    } else {
        Keys trigrams;
        for (size_t i = 0; i + 3 <= n; ++i) {
            uint32_t trigram = TrigramKey(w[i], w[i + 1], w[i + 2]);
            if (!existing(trigram))
                return false;
            trigrams.push_back(trigram);
        }
        Keys candidates;
        IntersectDown(d, trigrams, candidates);
        // Words and the work copy are both upper-cased: an exact search.
        postings = Verify(d, candidates, SDKIND_WORD, w, false);
    }
    if (postings.empty())
        return false;
    UnionDown(d, postings, textLists);
    return !textLists.empty();
}

bool Query::SeveralWords(Dictionary& d, const std::vector<uint8_t>& text, const std::vector<uint8_t>& work,
                         Keys& textLists)
{
    std::vector<Keys> perWord;
    size_t i = 0, n = work.size();
    bool firstWord = true;
    while (i < n) {
        while (i < n && IsSpace(work[i]))
            ++i;
        if (i >= n)
            break;
        std::vector<uint8_t> word;
        if (firstWord) {
            if (text[i] == kWordStart) {
                word.push_back(kWordStart);
                ++i;
            }
        } else {
            word.push_back(kWordStart);
        }
        firstWord = false;
        if (i < n && IsWordChar(work[i])) {
            while (i < n && IsWordChar(work[i]))
                word.push_back(work[i++]);
        } else if (i < n) {
            word.push_back(work[i++]);
        }
        while (i < n && IsSpace(work[i]))
            ++i;
        if (i < n)
            word.push_back(kWordEnd);
        Keys sub;
        if (WordSearch(d, word, sub))
            perWord.push_back(std::move(sub));
    }
    if (perWord.empty())
        return false;
    // The texts in every word's result (each sorted); the per-word results are let go here.
    Keys candidates = std::move(perWord[0]);
    for (size_t w = 1; w < perWord.size() && !candidates.empty(); ++w)
        KeepCommon(candidates, perWord[w]);
    textLists = Verify(d, candidates, SDKIND_STRING, exact_ ? text : work, !exact_);
    return !textLists.empty();
}

int Query::Run(Dictionary& d, const SCquery* q)
{
    // Each query still takes its number, as if its result were a list of the dictionary.
    d.NextQueryNumber();
    result_.clear();
    cursor_ = 0;
    const rstring* r = StateAt<const rstring>(q->bytes, SCQ_TEXT_OFFSET);
    exact_ = q->bytes[SCQ_FLAGS_OFFSET] & SCQ_EXACT;
    if (!r)
        return 0;
    Text query = Text::Of(r);
    std::vector<uint8_t>& text = query.bytes;
    // The work copy holds at most 4095 bytes and its NUL: a longer query has no result.
    if (text.size() > kMaxQueryText)
        return 0;
    size_t n = text.size();
    if (n == 0 || (n == 1 && IsMarker(text[0])) || (n == 2 && IsMarker(text[0]) && IsMarker(text[1])))
        return QueryAll(d) ? 1 : 0;

    std::vector<uint8_t> work(text.size());
    std::transform(text.begin(), text.end(), work.begin(), Upper);
    size_t i = 0;
    while (i < n && IsSpace(work[i]))
        ++i;
    while (i < n && (IsWordChar(work[i]) || IsMarker(work[i])))
        ++i;
    while (i < n && IsSpace(work[i]))
        ++i;
    Keys textLists;
    bool found;
    if (i < n) {
        found = SeveralWords(d, text, work, textLists);
    } else {
        // One word: blank space at either end is no part of it; markers are.
        size_t first = 0, last = n;
        while (first < last && IsSpace(work[first]))
            ++first;
        while (last > first && IsSpace(work[last - 1]))
            --last;
        std::vector<uint8_t> word(work.begin() + first, work.begin() + last);
        found = WordSearch(d, word, textLists);
        if (found && exact_) {
            std::vector<uint8_t> own(text.begin() + first, text.begin() + last);
            textLists = Verify(d, textLists, SDKIND_STRING, own, false);
            found = !textLists.empty();
        }
    }
    if (found)
        UnionDown(d, textLists, result_);
    return result_.empty() ? 0 : 1;
}

}  // namespace platform::recstore
