#include "option.h"

#include "owned_list.h"
#include "profile_message.h"
#include "profile_tree.h"
#include "profile_values.h"

#include <winuser.h>

#include <climits>
#include <deque>

namespace {
constexpr char kOptionNumberError[] = "Error - Options must be greater than 0";
constexpr char kTopOfTree[] = "0";
// Any space below this is counted as this much.
constexpr int kMinimumSpace = 100000;

// Sums that stay within 32 bits, as the space figures of the pages do.
int AddSpace(int total, int space) {
    const long long sum = static_cast<long long>(total) + space;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

IMPLEMENT_DYNAMIC(COption, CObject)

COption::COption()
    : m_bChecked(FALSE),
      m_bHasChildren(FALSE),
      m_bDescendantMark(FALSE),
      m_bCompact(TRUE),
      m_bTypical(TRUE),
      m_bAdminCompact(FALSE),
      m_bAdminTypical(TRUE),
      m_strDialogText("empty"),
      m_strName("-1"),
      m_strParent("-1"),
      m_bUserChoose(TRUE),
      m_bUserSetPath(TRUE),
      m_bUserVisible(TRUE),
      m_strGroup("none"),
      m_nDestinationID(-99),
      m_strOptionDescription("<<No additional option description>>") {}

COption::COption(const COption& other) : CObject() { *this = other; }

COption& COption::operator=(const COption& other) {
    m_bChecked = other.m_bChecked;
    m_bHasChildren = other.m_bHasChildren;
    m_bDescendantMark = other.m_bDescendantMark;
    m_bCompact = other.m_bCompact;
    m_bTypical = other.m_bTypical;
    m_bAdminCompact = other.m_bAdminCompact;
    m_bAdminTypical = other.m_bAdminTypical;
    m_strDialogText = other.m_strDialogText;
    m_space = other.m_space;
    m_strName = other.m_strName;
    m_strParent = other.m_strParent;
    m_bUserChoose = other.m_bUserChoose;
    m_bUserSetPath = other.m_bUserSetPath;
    m_bUserVisible = other.m_bUserVisible;
    m_strGroup = other.m_strGroup;
    m_nDestinationID = other.m_nDestinationID;
    m_strOptionDescription = other.m_strOptionDescription;
    return *this;
}

void COption::ReadFromSection(const CProfileSection& section) {
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey& key = *section.GetNextKey(pos);
        CString value;
        if (!TakeFirstValue(key, value)) continue;
        const CString name = key.GetName();
        if (IsNamed(name, "DialogText")) {
            m_strDialogText = value;
        } else if (IsNamed(name, "ParentOption")) {
            m_strParent = value;
        } else if (IsNamed(name, "OptionDescription")) {
            m_strOptionDescription = UnescapeValue(value);
        } else if (IsNamed(name, "Option")) {
            m_strName = value;
            if (DecimalValue(value) < 1) ProfileMessageBox(kOptionNumberError, MB_OK);
        } else if (IsNamed(name, "Space")) {
            int nSpace = DecimalValue(value);
            if (nSpace > 0 && nSpace < kMinimumSpace) nSpace = kMinimumSpace;
            m_space.SetSpace(nSpace);
        } else if (IsNamed(name, "UserChoose")) {
            m_bUserChoose = IsTrueValue(value);
        } else if (IsNamed(name, "UserVisible")) {
            m_bUserVisible = IsTrueValue(value);
            // What the user cannot see, the user cannot choose either (unless a later key says so).
            if (!m_bUserVisible) m_bUserChoose = FALSE;
        } else if (IsNamed(name, "UserSetPath")) {
            m_bUserSetPath = IsTrueValue(value);
        } else if (IsNamed(name, "Typical")) {
            m_bTypical = IsTrueValue(value);
        } else if (IsNamed(name, "Compact")) {
            m_bCompact = IsTrueValue(value);
        } else if (IsNamed(name, "AdminTypical")) {
            m_bAdminTypical = IsTrueValue(value);
        } else if (IsNamed(name, "AdminCompact")) {
            m_bAdminCompact = IsTrueValue(value);
        } else if (IsNamed(name, "Group")) {
            m_strGroup = value;
        } else if (IsNamed(name, "DestinationID")) {
            m_nDestinationID = DecimalValue(value);
        }
    }
}

BOOL COption::IsSelected() const { return m_bUserVisible ? m_bChecked : m_strParent == kTopOfTree; }

COptionList::COptionList(const COptionList& other) : CObList() { *this = other; }

COptionList& COptionList::operator=(const COptionList& other) {
    if (&other == this) return *this;
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;) InsertSorted(new COption(*other.GetNextOption(pos)));
    m_nSpaceTotal = other.m_nSpaceTotal;
    return *this;
}

COptionList::~COptionList() { RemoveAll(); }

void COptionList::AddFromSection(const CProfileSection& section) {
    COption* pOption = new COption;
    pOption->ReadFromSection(section);
    InsertSorted(pOption);
}

void COptionList::InsertSorted(COption* pOption) {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        POSITION here = pos;
        if (GetNextOption(pos)->GetName().Compare(pOption->GetName()) > 0) {
            InsertBefore(here, pOption);
            return;
        }
    }
    AddTail(pOption);
}

void COptionList::RemoveAll() { DeleteElements(*this); }

void COptionList::ClearDescendantMarks() {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) GetNextOption(pos)->m_bDescendantMark = FALSE;
}

void COptionList::MarkDescendants(LPCTSTR lpszName, BOOL bClearFirst) {
    if (bClearFirst) ClearDescendantMarks();
    const CString root = lpszName;
    // Breadth first over names still to visit; an option is marked once, and
    // the named option is never its own descendant, so a cycle ends.
    std::deque<CString> pending{root};
    while (!pending.empty()) {
        const CString parent = pending.front();
        pending.pop_front();
        for (POSITION pos = GetHeadPosition(); pos != NULL;) {
            COption* pOption = GetNextOption(pos);
            if (pOption->m_bDescendantMark || pOption->GetParent() != parent || pOption->GetName() == root) continue;
            pOption->m_bDescendantMark = TRUE;
            pending.push_back(pOption->GetName());
        }
    }
}

void COptionList::SetDescendantsChecked(LPCTSTR lpszName, BOOL bChecked) {
    MarkDescendants(lpszName, TRUE);
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        COption* pOption = GetNextOption(pos);
        if (pOption->m_bDescendantMark) pOption->SetChecked(bChecked);
    }
}

int COptionList::CountMarkedSelected(int& nMarked) const {
    int nSelected = 0;
    nMarked = 0;
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        const COption* pOption = GetNextOption(pos);
        if (!pOption->m_bDescendantMark) continue;
        ++nMarked;
        if (pOption->IsSelected()) ++nSelected;
    }
    return nSelected;
}

BOOL COptionList::AllDescendantsSelected(LPCTSTR lpszName) {
    MarkDescendants(lpszName, TRUE);
    int nMarked = 0;
    return CountMarkedSelected(nMarked) == nMarked;
}

BOOL COptionList::SomeDescendantSelected(LPCTSTR lpszName) {
    MarkDescendants(lpszName, TRUE);
    int nMarked = 0;
    return CountMarkedSelected(nMarked) > 0;
}

BOOL COptionList::NoDescendantSelected(LPCTSTR lpszName) {
    MarkDescendants(lpszName, TRUE);
    int nMarked = 0;
    return CountMarkedSelected(nMarked) == 0;
}

int COptionList::GetSubtreeSpace(LPCTSTR lpszName) {
    MarkDescendants(lpszName, TRUE);
    int nSpace = 0;
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        const COption* pOption = GetNextOption(pos);
        if (pOption->GetName() == lpszName || (pOption->m_bDescendantMark && pOption->IsSelected()))
            nSpace = AddSpace(nSpace, pOption->GetSpace());
    }
    return nSpace;
}

int COptionList::ComputeSpaceTotal() {
    int nSpace = 0;
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        const COption* pOption = GetNextOption(pos);
        if (pOption->IsSelected()) nSpace = AddSpace(nSpace, pOption->GetSpace());
    }
    m_nSpaceTotal = nSpace;
    return nSpace;
}

void COptionList::SelectByInstallType(BOOL bAdministrator) {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        COption* pOption = GetNextOption(pos);
        pOption->SetChecked(bAdministrator ? pOption->m_bAdminTypical : pOption->m_bTypical);
    }
}

void COptionList::MarkParents() {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        COption* pOption = GetNextOption(pos);
        if (pOption->m_bHasChildren) continue;
        for (POSITION other = GetHeadPosition(); other != NULL;)
            if (GetNextOption(other)->GetParent() == pOption->GetName()) {
                pOption->m_bHasChildren = TRUE;
                break;
            }
    }
}
