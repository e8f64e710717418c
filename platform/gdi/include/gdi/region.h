// A region: a set of pixels kept as y-x bands of disjoint rectangles. The
// representation is canonical (bands sorted and merged where equal, spans
// sorted and never touching), so two equal sets compare equal, and rectangle
// sets stay small and fast, as the window manager's invalid areas need.
#pragma once

#include <windef.h>

#include <span>
#include <utility>
#include <vector>

namespace platform::gdi {

class Region {
public:
    enum class Op { And, Or, Xor, Diff };

    Region() = default;
    explicit Region(const RECT& rect);
    static Region FromRects(std::span<const RECT> rects);

    bool IsEmpty() const { return bands_.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;
    // The smallest rectangle holding the region; all zero when empty.
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    void Offset(int dx, int dy);
    // The region as disjoint rectangles, top to bottom, left to right.
    std::vector<RECT> Rects() const;

    static Region Combine(const Region& a, const Region& b, Op op);
    // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF as an operation; false for others.
    static bool OpFromMode(int mode, Op& op);
    Region Intersect(const Region& other) const { return Combine(*this, other, Op::And); }
    Region Union(const Region& other) const { return Combine(*this, other, Op::Or); }
    Region Subtract(const Region& other) const { return Combine(*this, other, Op::Diff); }
    Region Xor(const Region& other) const { return Combine(*this, other, Op::Xor); }

    bool operator==(const Region& other) const = default;

private:
    using Span = std::pair<LONG, LONG>;  // [first, second)
    struct Band {
        LONG top = 0, bottom = 0;
        std::vector<Span> spans;
        bool operator==(const Band& other) const = default;
    };
    void AppendBand(LONG top, LONG bottom, std::vector<Span> spans);

    std::vector<Band> bands_;
};

}  // namespace platform::gdi
