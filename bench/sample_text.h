// Text-like sample data for the benchmarks: words and lines with repeats
// near and far, so that it packs about as the product's own files do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

namespace bench {

// `size` bytes from `seed`; with `digits`, a digit now and then after a word.
inline std::vector<unsigned char> SampleText(size_t size, unsigned seed, bool digits)
{
    const char* words[] = {"calendar ", "week ", "month ", "Tidewick ", "layout ", "event ", "holiday ",
                           "January ", "the ", "of ", "and ", "print ", "page ", "\r\n", "1997 ", "Monday "};
    std::mt19937 rng{seed};
    std::vector<unsigned char> v;
    v.reserve(size);
    while (v.size() < size) {
        if (v.size() > 1000 && rng() % 4 == 0) {
            size_t dist = 1 + rng() % std::min<size_t>(v.size(), 8000);
            size_t len = 4 + rng() % 60;
            for (size_t i = 0; i < len; ++i) v.push_back(v[v.size() - dist]);
        } else {
            const char* w = words[rng() % 16];
            v.insert(v.end(), w, w + std::strlen(w));
            if (digits && rng() % 8 == 0) v.push_back(static_cast<unsigned char>('0' + rng() % 10));
        }
    }
    v.resize(size);
    return v;
}

}  // namespace bench
