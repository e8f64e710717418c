#include <afxwin/geometry.h>

#include <gtest/gtest.h>

TEST(Geometry, EmptinessAndContainmentFollowTheWindowManagerRules)
{
    CRect r(10, 20, 30, 40);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));   // left and top edges are inside
    EXPECT_FALSE(r.PtInRect(CPoint(30, 25)));  // the right edge is not
    EXPECT_FALSE(r.PtInRect(CPoint(15, 40)));  // nor the bottom one
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 9, 8, 2).IsRectEmpty());  // upside down is empty too
    EXPECT_FALSE(CRect(5, 9, 8, 2).IsRectNull());
}

TEST(Geometry, IntersectionAndUnion)
{
    struct Case {
        CRect a, b, intersection, unionRect;
        BOOL intersects;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
        // Touching edges do not overlap: the result is 0,0,0,0.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},
        // An empty rectangle takes no part in a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},
    };
    for (const Case& c : cases) {
        CRect i, u;
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_EQ(i, c.intersection);
        EXPECT_EQ(c.a & c.b, c.intersection);
        u.UnionRect(&c.a, &c.b);
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }
    CRect both;
    EXPECT_FALSE(both.UnionRect(CRect(1, 1, 1, 1), CRect(2, 2, 2, 5)));
    EXPECT_TRUE(both.IsRectNull());
}

TEST(Geometry, OperatorsMoveInflateAndMeasure)
{
    CRect r(0, 0, 100, 50);
    r += CPoint(10, 5);
    EXPECT_EQ(r, CRect(10, 5, 110, 55));
    r -= CSize(10, 5);
    EXPECT_EQ(r, CRect(0, 0, 100, 50));
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(-2, -3, 102, 53));
    r.DeflateRect(CRect(1, 1, 1, 1));
    EXPECT_EQ(r, CRect(-1, -2, 101, 52));
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(r.Size(), CSize(101, 52));
    EXPECT_EQ(CRect(0, 0, 9, 9).CenterPoint(), CPoint(4, 4));

    CRect flipped(30, 40, 10, 20);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(10, 20, 30, 40));

    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 4), CSize(5, 5));
    EXPECT_EQ(CPoint(7, 9) + CSize(1, 1), CPoint(8, 10));
    EXPECT_EQ(-CSize(3, -4), CSize(-3, 4));
    // Points in an lParam are signed words.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELONG(-5, 7))), CPoint(-5, 7));
}
