#include <afx/object.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    int radius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    DECLARE_DYNAMIC(CSquare)
};
IMPLEMENT_DYNAMIC(CSquare, CShape)

// A class without a record of its own answers with its base's record.
class CPlainCircle : public CCircle {};

TEST(RuntimeClass, NamesAreTheClassNamesUsersSee) {
    CCircle circle;
    CSquare square;
    CPlainCircle plain;
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_STREQ(square.GetRuntimeClass()->m_lpszClassName, "CSquare");
    EXPECT_STREQ(plain.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_STREQ(RUNTIME_CLASS(CObject)->m_lpszClassName, "CObject");
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_pBaseClass, RUNTIME_CLASS(CShape));
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChainOnly) {
    CCircle circle;
    const CObject& o = circle;
    EXPECT_TRUE(o.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(o.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(o.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(o.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_FALSE(o.IsKindOf(NULL));
}

TEST(RuntimeClass, KindTestMatchesACopyOfTheRecordByName) {
    // A second module linking the same class has its own record at another address.
    CRuntimeClass copy = *RUNTIME_CLASS(CShape);
    CSquare square;
    EXPECT_TRUE(square.IsKindOf(&copy));
}

TEST(RuntimeClass, CreateObjectOnlyForDynamicCreation) {
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(made.get())->radius, 7);
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->CreateObject(), nullptr);
    EXPECT_FALSE(made->IsSerializable());
}

}  // namespace

namespace {

// The diagnostic macros compile away without evaluating, yet leave no unused variable.
TEST(Diagnostics, AssertAndTraceEvaluateNothing) {
    int calls = 0;
    auto count = [&calls] { return ++calls; };
    const int onlyAsserted = 3;
    ASSERT(onlyAsserted == 3 && count() > 0);
    TRACE("%d %d\n", onlyAsserted, count());
    TRACE0("text\n");
    EXPECT_EQ(calls, 0);
    VERIFY(count() == 1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
