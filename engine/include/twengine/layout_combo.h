// The combo box of layouts the calendar program's dialogs offer: the name of
// each layout (its name string without a "(...)" part), with the layout's
// index as the item's data, so a sorted list still maps both ways.
#pragma once

#include <afxwin.h>

class TWLayoutCombo : public CComboBox {
public:
    // Adds the layouts 0..10, and "All Layouts" (11) when withAll is set;
    // gives the number of items.
    int AddListItems(int withAll);
    // The item showing layout index; CB_ERR when none does.
    int GetCmbFromIndex(int layoutIndex) const;
    // The layout index of an item; CB_ERR outside the list.
    int GetKitLayoutIndex(int comboIndex) const;

    // The name shown for a layout index ("" outside 0..11).
    static CString LayoutName(int layoutIndex);
};
