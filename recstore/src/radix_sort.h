// Sorting the many keys a query or a batch of reads gathers: a radix sort by
// bytes from the lowest, linear in the count.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::recstore {

// Sorts values by their bytes from the byte at first up to (not including) the
// byte at end, lowest first; bytes below first keep the order they come in.
template <class T>
void RadixSort(std::vector<T>& values, int first = 0, int end = sizeof(T))
{
    if (values.size() < 256) {
        const T mask = end >= static_cast<int>(sizeof(T)) ? ~T{0} : (T{1} << (8 * end)) - 1;
        std::stable_sort(values.begin(), values.end(),
                         [&](T a, T b) { return (a & mask) >> (8 * first) < (b & mask) >> (8 * first); });
        return;
    }
    std::vector<T> other(values.size());
    for (int shift = 8 * first; shift < 8 * end; shift += 8) {
        size_t count[257] = {};
        for (T v : values)
            ++count[(v >> shift & 0xFF) + 1];
        if (count[(values[0] >> shift & 0xFF) + 1] == values.size())
            continue;  // one value of this byte throughout: nothing to move
        for (int b = 0; b < 256; ++b)
            count[b + 1] += count[b];
        for (T v : values)
            other[count[v >> shift & 0xFF]++] = v;
        values.swap(other);
    }
}

}  // namespace platform::recstore
