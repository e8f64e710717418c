#include "query.h"

#include "bytes.h"
#include "words.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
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
}  // namespace

Query* Query::Of(const SCquery* q)
{
    Query* state = q ? StateAt<Query>(q->bytes, kQueryStateOffset) : nullptr;
    std::lock_guard<std::mutex> lock(liveLock);
    return state && LiveQueries().count(state) ? state : nullptr;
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
    if (state->resultKey_)
        d.FreeList(state->resultKey_);
    {
        std::lock_guard<std::mutex> lock(liveLock);
        LiveQueries().erase(state);
    }
    delete state;
    SetStateAt<Query>(q->bytes, kQueryStateOffset, nullptr);
}

bool Query::UnionDown(Dictionary& d, const Keys& keys, Keys& out)
{
    out.clear();
    if (keys.empty())
        return false;
    std::set<uint32_t> set;
    Keys list;
    for (uint32_t key : keys) {
        d.ListEntries(key, list);
        set.insert(list.begin(), list.end());
    }
    out.assign(set.begin(), set.end());
    return true;
}

bool Query::IntersectDown(Dictionary& d, const Keys& keys, Keys& out)
{
    out.clear();
    if (keys.empty())
        return false;
    Keys list;
    d.ListEntries(keys[0], list);
    std::set<uint32_t> set(list.begin(), list.end());
    for (size_t i = 1; i < keys.size() && !set.empty(); ++i) {
        d.ListEntries(keys[i], list);
        std::set<uint32_t> next;
        for (uint32_t k : list)
            if (set.count(k))
                next.insert(k);
        set.swap(next);
    }
    out.assign(set.begin(), set.end());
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

void Query::MakeResult(Dictionary& d, const Keys& tokens)
{
    d.CreateList(resultKey_);
    for (uint32_t t : tokens)
        d.Append(resultKey_, t);
    resultCount_ = static_cast<uint32_t>(tokens.size());
}

bool Query::QueryAll(Dictionary& d)
{
    Keys textLists;
    d.Tokens().ForEach([&](uint8_t* entry) {
        uint32_t key = Get32(entry);
        if (KindOf(key) == SDKIND_TEXTLIST)
            textLists.push_back(key);
        return false;
    });
    Keys tokens;
    if (!UnionDown(d, textLists, tokens))
        return false;
    MakeResult(d, tokens);
    return !tokens.empty();
}

bool Query::WordSearch(Dictionary& d, const std::vector<uint8_t>& w, Keys& textLists)
{
    textLists.clear();
    size_t n = w.size();
    if (n == 0)
        return false;
    Keys postings, step;
    auto existing = [&](uint32_t key) {
        Keys list;
        return d.ListEntries(key, list) && !list.empty();
    };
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
    // The texts in every word's result; the per-word results are let go here.
    std::set<uint32_t> set(perWord[0].begin(), perWord[0].end());
    for (size_t w = 1; w < perWord.size(); ++w) {
        std::set<uint32_t> next;
        for (uint32_t k : perWord[w])
            if (set.count(k))
                next.insert(k);
        set.swap(next);
    }
    Keys candidates(set.begin(), set.end());
    textLists = Verify(d, candidates, SDKIND_STRING, exact_ ? text : work, !exact_);
    return !textLists.empty();
}

int Query::Run(Dictionary& d, const SCquery* q)
{
    if (resultKey_)
        d.FreeList(resultKey_);
    resultKey_ = SD_TOKEN(SDKIND_RESULT, d.NextQueryNumber());
    resultCount_ = 0;
    chunkKey_ = chunkBase_ = 0;
    const rstring* r = StateAt<const rstring>(q->bytes, SCQ_TEXT_OFFSET);
    exact_ = q->bytes[SCQ_FLAGS_OFFSET] & SCQ_EXACT;
    d.CreateList(resultKey_);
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
    Keys tokens;
    if (found)
        UnionDown(d, textLists, tokens);
    MakeResult(d, tokens);
    return tokens.empty() ? 0 : 1;
}

void Query::Rewind(Dictionary& d)
{
    cursor_ = 0;
    chunkKey_ = resultKey_;
    chunkBase_ = 0;
}

int32_t Query::Next(Dictionary& d)
{
    if (!resultKey_ || cursor_ >= resultCount_)
        return -1;
    if (!chunkKey_) {
        chunkKey_ = resultKey_;
        chunkBase_ = 0;
    }
    // The list is looked up again by its key on every call: records may have moved.
    for (int guard = 0; guard < 0x10000; ++guard) {
        std::vector<uint32_t> entries;
        uint32_t next = 0;
        if (!d.ChunkEntries(chunkKey_, entries, next))
            return -1;
        if (cursor_ < chunkBase_ + entries.size())
            return static_cast<int32_t>(entries[cursor_++ - chunkBase_]);
        if (!next)
            return -1;
        chunkBase_ += static_cast<uint32_t>(entries.size());
        chunkKey_ = next;
    }
    return -1;
}

}  // namespace platform::recstore
