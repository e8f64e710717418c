#include "billboard.h"

#include "owned_list.h"

CBillboard& CBillboard::operator=(const CBillboard& other) {
    m_strBitmap = other.m_strBitmap;
    m_strText = other.m_strText;
    return *this;
}

CBillboardList::CBillboardList(const CBillboardList& other) : CObList() { *this = other; }

CBillboardList& CBillboardList::operator=(const CBillboardList& other) {
    if (&other == this) return *this;
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;)
        AddBillboard(new CBillboard(*other.GetNextBillboard(pos)));
    return *this;
}

CBillboardList::~CBillboardList() { RemoveAll(); }

CBillboard* CBillboardList::GetBillboardAt(int nIndex) const {
    POSITION pos = FindIndex(nIndex);
    return pos != NULL ? static_cast<CBillboard*>(GetAt(pos)) : NULL;
}

void CBillboardList::RemoveAll() { DeleteElements(*this); }
