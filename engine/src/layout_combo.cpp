#include <twengine/layout_combo.h>
#include <twengine/document.h>
#include <twengine/layout.h>

CString TWLayoutCombo::LayoutName(int layoutIndex) {
    if (layoutIndex < 0 || layoutIndex > IDS_LAYOUT_ALL - IDS_LAYOUT_NAME_FIRST) return CString();
    CString name = TWEngineString(IDS_LAYOUT_NAME_FIRST + layoutIndex);
    int paren = name.ReverseFind('(');
    return paren >= 1 ? name.Left(paren) : name;
}

int TWLayoutCombo::AddListItems(int withAll) {
    int last = withAll ? IDS_LAYOUT_ALL - IDS_LAYOUT_NAME_FIRST : LAYOUT_TYPES - 1;
    for (int i = 0; i <= last; ++i) {
        int item = AddString(LayoutName(i));
        if (item >= 0) SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    return GetCount();
}

int TWLayoutCombo::GetCmbFromIndex(int layoutIndex) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<int>(GetItemData(i)) == layoutIndex) return i;
    }
    return CB_ERR;
}

int TWLayoutCombo::GetKitLayoutIndex(int comboIndex) const {
    if (comboIndex < 0 || comboIndex >= GetCount()) return CB_ERR;
    return static_cast<int>(GetItemData(comboIndex));
}
