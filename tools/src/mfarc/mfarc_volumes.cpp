#include "mfarc_volumes.h"

#include <algorithm>

namespace mfarc {

std::optional<std::vector<size_t>> PlaceCuts(const std::vector<StreamItem>& items, size_t capacity)
{
    struct Span { size_t start, end; };
    std::vector<Span> data;
    size_t total = 0;
    for (const StreamItem& item : items) {
        if (item.data && item.size > 0) data.push_back({total, total + item.size});
        total += item.size;
    }
    std::vector<size_t> cuts;
    if (capacity == 0) return cuts;
    size_t from = 0;
    while (total - from > capacity) {
        size_t limit = from + capacity;
        // The latest point at most limit that lies strictly inside stored data.
        std::optional<size_t> cut;
        for (auto it = data.rbegin(); it != data.rend(); ++it) {
            if (it->start >= limit) continue;
            size_t at = std::min(limit, it->end - 1);
            if (at > it->start && at > from) {
                cut = at;
                break;
            }
        }
        if (!cut) return std::nullopt;
        cuts.push_back(*cut);
        from = *cut;
    }
    return cuts;
}

}  // namespace mfarc
