// Which heap page is the first with at least n bytes free, without walking the
// directory from page 0 at every allocation: a max-tree over the pages' free
// space. It answers exactly what the walk would, so records land where they
// always did.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::recstore {

class FreeSpaceIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    void Clear()
    {
        free_.clear();
        tree_.assign(2, 0);
        leaves_ = 1;
    }
    void Set(uint32_t page, uint16_t free)
    {
        if (page >= leaves_)
            Grow(page + 1);
        if (page >= free_.size())
            free_.resize(page + 1, 0);
        free_[page] = free;
        uint32_t node = leaves_ + page;
        tree_[node] = free;
        for (node /= 2; node >= 1; node /= 2)
            tree_[node] = tree_[2 * node] > tree_[2 * node + 1] ? tree_[2 * node] : tree_[2 * node + 1];
    }
    // Every page's free space at once.
    void Assign(std::vector<uint16_t> free)
    {
        free_ = std::move(free);
        leaves_ = 1;
        Grow(static_cast<uint32_t>(free_.size()));
    }
    // The first page at or after from with at least n bytes free, or kNone.
    uint32_t FirstFit(uint32_t n, uint32_t from) const { return Find(1, 0, leaves_ - 1, n, from); }

private:
    void Grow(uint32_t pages)
    {
        while (leaves_ < pages)
            leaves_ *= 2;
        tree_.assign(2 * leaves_, 0);
        for (uint32_t p = 0; p < free_.size(); ++p)
            tree_[leaves_ + p] = free_[p];
        for (uint32_t node = leaves_ - 1; node >= 1; --node)
            tree_[node] = tree_[2 * node] > tree_[2 * node + 1] ? tree_[2 * node] : tree_[2 * node + 1];
    }
    uint32_t Find(uint32_t node, uint32_t lo, uint32_t hi, uint32_t n, uint32_t from) const
    {
        if (hi < from || tree_[node] < n)
            return kNone;
        if (lo == hi)
            return lo;
        uint32_t mid = (lo + hi) / 2;
        uint32_t left = Find(2 * node, lo, mid, n, from);
        return left != kNone ? left : Find(2 * node + 1, mid + 1, hi, n, from);
    }

    std::vector<uint16_t> free_;
    std::vector<uint16_t> tree_ = {0, 0};
    uint32_t leaves_ = 1;
};

}  // namespace platform::recstore
