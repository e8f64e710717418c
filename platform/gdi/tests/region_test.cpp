#include <gdi/gdi.h>
#include <gdi/region.h>
#include <wingdi.h>

#include <gtest/gtest.h>

#include <vector>

using platform::gdi::Region;

namespace {

Region Rects(std::initializer_list<RECT> rects)
{
    std::vector<RECT> v(rects);
    return Region::FromRects(v);
}

// Pixel-wise truth for a region, to compare the banded form against.
bool Inside(const std::vector<RECT>& rects, int x, int y)
{
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

bool Same(const RECT& a, RECT b)
{
    return EqualRect(&a, &b);
}

}  // namespace

TEST(Region, CombineMatchesPixelTruthForEveryOperation)
{
    struct Case {
        const char* name;
        std::vector<RECT> a, b;
    };
    const Case cases[] = {
        {"overlapping", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}},
        {"disjoint", {{0, 0, 4, 4}}, {{6, 6, 9, 9}}},
        {"touching edges", {{0, 0, 5, 5}}, {{5, 0, 10, 5}}},
        {"contained", {{0, 0, 20, 20}}, {{5, 5, 8, 8}}},
        {"comb", {{0, 0, 2, 10}, {4, 0, 6, 10}, {8, 0, 10, 10}}, {{0, 3, 10, 6}}},
        {"empty b", {{1, 1, 3, 3}}, {}},
    };
    const std::pair<Region::Op, bool (*)(bool, bool)> ops[] = {
        {Region::Op::And, [](bool a, bool b) { return a && b; }},
        {Region::Op::Or, [](bool a, bool b) { return a || b; }},
        {Region::Op::Xor, [](bool a, bool b) { return a != b; }},
        {Region::Op::Diff, [](bool a, bool b) { return a && !b; }},
    };
    for (const Case& c : cases) {
        Region a = Region::FromRects(c.a), b = Region::FromRects(c.b);
        for (auto [op, truth] : ops) {
            Region r = Region::Combine(a, b, op);
            std::vector<RECT> out = r.Rects();
            for (int y = -1; y < 22; ++y)
                for (int x = -1; x < 22; ++x) {
                    bool want = truth(Inside(c.a, x, y), Inside(c.b, x, y));
                    ASSERT_EQ(r.Contains(x, y), want) << c.name << " op " << int(op) << " at " << x << "," << y;
                    ASSERT_EQ(Inside(out, x, y), want) << c.name;
                }
            // The rectangles never overlap.
            for (size_t i = 0; i < out.size(); ++i)
                for (size_t j = i + 1; j < out.size(); ++j) {
                    RECT t;
                    EXPECT_FALSE(IntersectRect(&t, &out[i], &out[j])) << c.name;
                }
        }
    }
}

TEST(Region, SameSetsCompareEqualWhateverTheirHistory)
{
    // Two halves joined make the whole rectangle, in one band and one span.
    Region joined = Rects({{0, 0, 5, 10}}).Union(Rects({{5, 0, 10, 10}}));
    EXPECT_EQ(joined, Region(RECT{0, 0, 10, 10}));
    EXPECT_EQ(joined.Complexity(), SIMPLEREGION);
    Region stacked = Rects({{0, 0, 10, 3}, {0, 3, 10, 10}});
    EXPECT_EQ(stacked.Rects().size(), 1u);
    Region hole = Region(RECT{0, 0, 10, 10}).Subtract(Region(RECT{3, 3, 6, 6}));
    EXPECT_EQ(hole.Complexity(), COMPLEXREGION);
    EXPECT_EQ(hole.Union(Region(RECT{3, 3, 6, 6})), Region(RECT{0, 0, 10, 10}));
    EXPECT_EQ(Region(RECT{5, 5, 5, 9}).Complexity(), NULLREGION);  // empty rectangles hold nothing
}

TEST(Region, HandleFunctionsFollowWindows)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 20, 20);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 19, 19));
    EXPECT_FALSE(PtInRegion(d, 20, 20));  // right and bottom edges are outside
    EXPECT_FALSE(PtInRegion(d, 15, 2));
    RECT probe{11, 0, 14, 4};
    EXPECT_FALSE(RectInRegion(d, &probe));
    probe = RECT{9, 0, 14, 4};
    EXPECT_TRUE(RectInRegion(d, &probe));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(d, a));
    EXPECT_EQ(OffsetRgn(d, 3, 4), SIMPLEREGION);
    GetRgnBox(d, &box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 4);
    EXPECT_FALSE(EqualRgn(d, a));
    EXPECT_EQ(CombineRgn(d, a, reinterpret_cast<HRGN>(GetStockObject(WHITE_BRUSH)), RGN_OR), ERROR);
    // Corners given the wrong way round still make the rectangle.
    HRGN flipped = CreateRectRgn(10, 10, 0, 0);
    EXPECT_TRUE(EqualRgn(flipped, a));
    for (HRGN r : {a, b, d, flipped}) EXPECT_TRUE(DeleteObject(r));
    EXPECT_FALSE(DeleteObject(a));  // a deleted handle is refused
}

TEST(Region, ManyInvalidRectanglesStayCompact)
{
    // The window manager adds a rectangle per change; a grid of touching
    // cells must collapse back into one rectangle.
    Region r;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) r = r.Union(Region(RECT{x * 10, y * 10, x * 10 + 10, y * 10 + 10}));
    EXPECT_EQ(r, Region(RECT{0, 0, 200, 200}));
}

TEST(Rect, HelpersFollowWindows)
{
    RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE((Same(out, {5, 5, 10, 10})));
    RECT distant{20, 20, 30, 30};
    EXPECT_FALSE(IntersectRect(&out, &a, &distant));
    EXPECT_TRUE(IsRectEmpty(&out));  // emptied, not left as it was
    RECT empty{3, 3, 3, 8};
    EXPECT_TRUE(UnionRect(&out, &a, &empty));
    EXPECT_TRUE(EqualRect(&out, &a));  // an empty rectangle adds nothing
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    SetRectEmpty(&out);
    InflateRect(&out, 2, 3);
    OffsetRect(&out, 1, 1);
    EXPECT_EQ(out.left, 0 - 2 + 1);
    EXPECT_EQ(out.bottom, 0 + 3 + 1);
}
