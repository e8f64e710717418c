#include <twengine.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

using platform::machine::testing::TempMachine;

TEST(LayoutCombo, SortedNamesMapToLayoutIndexesBothWays) {
    TempMachine machine;
    CTwwinApp app;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    TWLayoutCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 200, 200), &parent, 3002));
    EXPECT_EQ(combo.AddListItems(0), 11);
    combo.ResetContent();
    EXPECT_EQ(combo.AddListItems(1), 12);
    struct Case {
        int layout;
        const char* shown;
    } cases[] = {{0, "Year"}, {1, "Multi-Month"}, {4, "Week"}, {5, "Week Schedule"}, {7, "Text"}, {11, "All Layouts"}};
    for (const Case& c : cases) {
        int item = combo.GetCmbFromIndex(c.layout);
        ASSERT_NE(item, CB_ERR) << c.layout;
        CString text;
        combo.GetLBText(item, text);
        EXPECT_STREQ(text, c.shown);
        EXPECT_EQ(combo.GetKitLayoutIndex(item), c.layout);
    }
    EXPECT_EQ(combo.GetCmbFromIndex(12), CB_ERR);
    EXPECT_EQ(combo.GetKitLayoutIndex(12), CB_ERR);
    parent.DestroyWindow();
}
