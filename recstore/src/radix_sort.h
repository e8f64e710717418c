// Sorting the many keys a query or a batch of reads gathers: a radix sort by
// bytes from the lowest, linear in the count. The room it sorts through is
// kept for the thread's next sort, up to a bound: the steps of a query sort
// lists of much the same size one after another, and memory new to a process
// costs a fault on every page first touched.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::recstore {

// Sorts values by their bytes from the byte at first up to (not including) the
// byte at end, lowest first; bytes below first keep the order they come in.
// Values already in that order, as a stored file often gives them, are only
// looked over.
template <class T>
void RadixSort(std::vector<T>& values, int first = 0, int end = sizeof(T))
{
    const T mask = end >= static_cast<int>(sizeof(T)) ? ~T{0} : (T{1} << (8 * end)) - 1;
    auto before = [&](T a, T b) { return (a & mask) >> (8 * first) < (b & mask) >> (8 * first); };
    if (std::is_sorted(values.begin(), values.end(), before))
        return;
    if (values.size() < 256) {
        std::stable_sort(values.begin(), values.end(), before);
        return;
    }
    // Every place is written before it is read: no need to clear them first.
    constexpr size_t kKept = size_t{4} << 20;
    thread_local std::unique_ptr<T[]> kept;
    thread_local size_t keptSize = 0;
    std::unique_ptr<T[]> own;
    T* other;
    if (values.size() <= keptSize) {
        other = kept.get();
    } else if (values.size() * sizeof(T) <= kKept) {
        kept.reset(new T[values.size()]);
        keptSize = values.size();
        other = kept.get();
    } else {
        own.reset(new T[values.size()]);
        other = own.get();
    }
    T* from = values.data();
    const size_t n = values.size();
    for (int shift = 8 * first; shift < 8 * end; shift += 8) {
        size_t count[257] = {};
        for (size_t i = 0; i < n; ++i)
            ++count[(from[i] >> shift & 0xFF) + 1];
        if (count[(from[0] >> shift & 0xFF) + 1] == n)
            continue;  // one value of this byte throughout: nothing to move
        for (int b = 0; b < 256; ++b)
            count[b + 1] += count[b];
        for (size_t i = 0; i < n; ++i)
            other[count[from[i] >> shift & 0xFF]++] = from[i];
        std::swap(from, other);
    }
    if (from != values.data())
        std::copy(from, from + n, values.data());
}

}  // namespace platform::recstore
