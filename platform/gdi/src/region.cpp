#include <gdi/region.h>

#include <wingdi.h>

#include <algorithm>

namespace platform::gdi {

namespace {

using Span = std::pair<LONG, LONG>;

bool Keep(bool inA, bool inB, Region::Op op)
{
    switch (op) {
    case Region::Op::And: return inA && inB;
    case Region::Op::Or: return inA || inB;
    case Region::Op::Xor: return inA != inB;
    case Region::Op::Diff: return inA && !inB;
    }
    return false;
}

// One row of the sweep: the spans of a and b combined by op, touching spans joined.
std::vector<Span> CombineSpans(const std::vector<Span>* a, const std::vector<Span>* b, Region::Op op)
{
    static const std::vector<Span> none;
    const auto& sa = a ? *a : none;
    const auto& sb = b ? *b : none;
    std::vector<Span> out;
    size_t i = 0, j = 0;
    bool inA = false, inB = false;
    LONG start = 0;
    bool open = false;
    // Walk the span edges of both rows in order; every edge flips one side.
    while (i < sa.size() * 2 || j < sb.size() * 2) {
        LONG xa = i < sa.size() * 2 ? (i % 2 ? sa[i / 2].second : sa[i / 2].first) : LONG(0x7fffffff);
        LONG xb = j < sb.size() * 2 ? (j % 2 ? sb[j / 2].second : sb[j / 2].first) : LONG(0x7fffffff);
        LONG x = std::min(xa, xb);
        if (xa == x) { inA = !inA; ++i; }
        if (xb == x) { inB = !inB; ++j; }
        bool keep = Keep(inA, inB, op);
        if (keep && !open) {
            if (!out.empty() && out.back().second == x) {
                start = out.back().first;
                out.pop_back();
            } else {
                start = x;
            }
            open = true;
        } else if (!keep && open) {
            if (x > start) out.push_back({start, x});
            open = false;
        }
    }
    return out;
}

}  // namespace

Region::Region(const RECT& rect)
{
    if (rect.left < rect.right && rect.top < rect.bottom)
        bands_.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
}

Region Region::FromRects(std::span<const RECT> rects)
{
    Region out;
    for (const RECT& r : rects) out = out.Union(Region(r));
    return out;
}

int Region::Complexity() const
{
    if (bands_.empty()) return NULLREGION;
    return bands_.size() == 1 && bands_[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Bounds() const
{
    if (bands_.empty()) return RECT{0, 0, 0, 0};
    RECT r{bands_.front().spans.front().first, bands_.front().top, 0, bands_.back().bottom};
    r.right = bands_.front().spans.back().second;
    for (const Band& b : bands_) {
        r.left = std::min(r.left, b.spans.front().first);
        r.right = std::max(r.right, b.spans.back().second);
    }
    return r;
}

bool Region::Contains(int x, int y) const
{
    for (const Band& b : bands_) {
        if (y < b.top) return false;
        if (y >= b.bottom) continue;
        for (const Span& s : b.spans)
            if (x >= s.first && x < s.second) return true;
        return false;
    }
    return false;
}

bool Region::Intersects(const RECT& rect) const
{
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    for (const Band& b : bands_) {
        if (b.bottom <= rect.top) continue;
        if (b.top >= rect.bottom) break;
        for (const Span& s : b.spans)
            if (s.first < rect.right && s.second > rect.left) return true;
    }
    return false;
}

void Region::Offset(int dx, int dy)
{
    for (Band& b : bands_) {
        b.top += dy;
        b.bottom += dy;
        for (Span& s : b.spans) {
            s.first += dx;
            s.second += dx;
        }
    }
}

std::vector<RECT> Region::Rects() const
{
    std::vector<RECT> out;
    for (const Band& b : bands_)
        for (const Span& s : b.spans) out.push_back(RECT{s.first, b.top, s.second, b.bottom});
    return out;
}

void Region::AppendBand(LONG top, LONG bottom, std::vector<Span> spans)
{
    if (spans.empty() || top >= bottom) return;
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back({top, bottom, std::move(spans)});
}

bool Region::OpFromMode(int mode, Op& op)
{
    switch (mode) {
    case RGN_AND: op = Op::And; return true;
    case RGN_OR: op = Op::Or; return true;
    case RGN_XOR: op = Op::Xor; return true;
    case RGN_DIFF: op = Op::Diff; return true;
    default: return false;
    }
}

Region Region::Combine(const Region& a, const Region& b, Op op)
{
    // Cheap answers for the cases the window manager hits all the time.
    if (op == Op::And && (a.IsEmpty() || b.IsEmpty())) return {};
    if (b.IsEmpty() && op != Op::And) return a;
    if (a.IsEmpty() && (op == Op::Or || op == Op::Xor)) return b;
    if (a.IsEmpty()) return {};

    std::vector<LONG> ys;
    for (const Region* r : {&a, &b})
        for (const Band& band : r->bands_) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        LONG y0 = ys[k], y1 = ys[k + 1];
        while (ia < a.bands_.size() && a.bands_[ia].bottom <= y0) ++ia;
        while (ib < b.bands_.size() && b.bands_[ib].bottom <= y0) ++ib;
        const std::vector<Span>* sa =
            ia < a.bands_.size() && a.bands_[ia].top <= y0 ? &a.bands_[ia].spans : nullptr;
        const std::vector<Span>* sb =
            ib < b.bands_.size() && b.bands_[ib].top <= y0 ? &b.bands_[ib].spans : nullptr;
        if (!sa && !sb) continue;
        out.AppendBand(y0, y1, CombineSpans(sa, sb, op));
    }
    return out;
}

}  // namespace platform::gdi
