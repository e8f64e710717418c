// Registration: a text's words are indexed once, when the first string is
// registered under it, through lists from single characters down to texts:
// unigram -> bigrams -> trigrams -> word posting lists -> text lists -> tokens.
#include "dictionary.h"
#include "word_keys.h"
#include "words.h"

#include <algorithm>
#include <cstring>

namespace platform::recstore {

namespace {
bool HasEntry(Dictionary& d, uint32_t key)
{
    SDentry e;
    return d.Entry(key, e);
}
}  // namespace

void Dictionary::LinkBigram(uint32_t bigram)
{
    for (uint8_t c : {static_cast<uint8_t>(bigram), static_cast<uint8_t>(bigram >> 8)}) {
        uint32_t unigram = UnigramKey(c);
        if (!HasEntry(*this, unigram))
            CreateList(unigram);
        AppendLater(unigram, bigram);
    }
}

void Dictionary::LinkTrigram(uint32_t trigram)
{
    uint8_t a = static_cast<uint8_t>(trigram), b = static_cast<uint8_t>(trigram >> 8),
            c = static_cast<uint8_t>(trigram >> 16);
    for (uint32_t bigram : {BigramKey(a, b), BigramKey(b, c)}) {
        if (!HasEntry(*this, bigram)) {
            LinkBigram(bigram);
            CreateList(bigram);
        }
        AppendLater(bigram, trigram);
    }
}

void Dictionary::IndexWord(const Text& word, uint32_t textList)
{
    Probe probe;
    // A word kept there was indexed, its posting list made: entries stay.
    bool indexed = words_->Find(word, probe.key);
    if (indexed) {
        probe.found = true;
    } else {
        probe = ProbeToken(word, SDKIND_WORD);
        words_->Put(word, probe.key);
    }
    uint32_t posting = WithKind(probe.key, SDKIND_WORDLIST);
    if (!indexed && !HasEntry(*this, posting)) {
        if (!probe.found) {
            SDentry e;
            e.use = 1;
            e.length = static_cast<uint16_t>(word.bytes.size());
            Enter(probe.key, e);
            StoreString(probe.key, word);
        }
        const std::vector<uint8_t>& w = word.bytes;
        for (size_t i = 0; i + 3 <= w.size(); ++i) {
            uint32_t trigram = TrigramKey(w[i], w[i + 1], w[i + 2]);
            if (!HasEntry(*this, trigram)) {
                LinkTrigram(trigram);
                CreateList(trigram);
            }
            AppendLater(trigram, posting);
        }
        CreateList(posting);
    }
    AppendLater(posting, textList);
}

bool Dictionary::IndexText(uint32_t textToken, uint32_t textList)
{
    Text text;
    if (!LoadString(textToken, text))
        return false;
    size_t limit = text.bytes.size() + 1;
    if (text.bytes.size() <= kMaxRecordText) {
        // A text of one record ends at its first zero byte.
        auto zero = std::find(text.bytes.begin(), text.bytes.end(), 0);
        text.bytes.erase(zero, text.bytes.end());
    } else {
        limit = kLongTextWordLimit;
    }
    for (auto& w : SplitWords(text.bytes, limit)) {
        Text word;
        word.attribute = text.attribute;
        word.bytes = std::move(w);
        IndexWord(word, textList);
    }
    return true;
}

bool Dictionary::Register(const Text& text, uint32_t textToken)
{
    uint32_t token = Intern(text, false);
    uint32_t textList = WithKind(textToken, SDKIND_TEXTLIST);
    if (!HasEntry(*this, textList)) {
        // A text token without a string of its own has nothing to index.
        if (!IndexText(WithKind(textToken, SDKIND_STRING), textList))
            return false;
        CreateList(textList);
    }
    Append(textList, token);
    return true;
}

}  // namespace platform::recstore
