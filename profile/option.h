// The script's Option sections: installable options with their number, the
// option they belong under, texts, disk space, visibility and setup types,
// kept in a list sorted by number text with a tree view over parent numbers.
#pragma once

#include <afx.h>

class CProfileSection;

// An option's disk space in bytes.
class COptionState : public CObject {
public:
    COptionState() = default;
    COptionState(const COptionState& other) : CObject(), m_nSpace(other.m_nSpace) {}
    COptionState& operator=(const COptionState& other) {
        m_nSpace = other.m_nSpace;
        return *this;
    }
    ~COptionState() override = default;

    int GetSpace() const { return m_nSpace; }
    void SetSpace(int nSpace) { m_nSpace = nSpace; }

private:
    int m_nSpace = 0;
};

class COption : public CObject {
    DECLARE_DYNAMIC(COption)
public:
    COption();
    COption(const COption& other);
    COption& operator=(const COption& other);
    ~COption() override = default;

    // Applies the keys of one Option section. An Option number below 1 shows
    // "Error - Options must be greater than 0"; the option keeps it all the same.
    void ReadFromSection(const CProfileSection& section);

    CString GetName() const { return m_strName; }
    CString GetParent() const { return m_strParent; }
    CString GetDialogText() const { return m_strDialogText; }
    void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }
    // A visible option counts when checked; an invisible one exactly when it
    // stands at the top of the tree (parent "0").
    BOOL IsSelected() const;
    int GetSpace() const { return m_space.GetSpace(); }

    BOOL m_bChecked;
    BOOL m_bHasChildren;
    BOOL m_bDescendantMark;
    BOOL m_bCompact;
    BOOL m_bTypical;
    BOOL m_bAdminCompact;
    BOOL m_bAdminTypical;
    CString m_strDialogText;
    COptionState m_space;
    CString m_strName;
    CString m_strParent;
    BOOL m_bUserChoose;
    BOOL m_bUserSetPath;
    BOOL m_bUserVisible;
    CString m_strGroup;
    int m_nDestinationID;
    CString m_strOptionDescription;
};

class COptionList : public CObList {
public:
    COptionList() = default;
    COptionList(const COptionList& other);
    COptionList& operator=(const COptionList& other);
    ~COptionList() override;

    void AddFromSection(const CProfileSection& section);
    // Before the first option whose name compares greater (case-sensitive
    // text order: "10" before "2"); equal names keep their order of addition.
    void InsertSorted(COption* pOption);
    void RemoveAll();
    COption* GetNextOption(POSITION& rPosition) const { return static_cast<COption*>(GetNext(rPosition)); }

    // Marks every option below the named one through the parent links (the
    // named option itself stays unmarked). A cycle of parent links ends at an
    // option already marked.
    void MarkDescendants(LPCTSTR lpszName, BOOL bClearFirst);
    void ClearDescendantMarks();
    void SetDescendantsChecked(LPCTSTR lpszName, BOOL bChecked);
    BOOL AllDescendantsSelected(LPCTSTR lpszName);
    BOOL SomeDescendantSelected(LPCTSTR lpszName);
    BOOL NoDescendantSelected(LPCTSTR lpszName);
    // The space of the named option (selected or not) and of its selected descendants.
    int GetSubtreeSpace(LPCTSTR lpszName);
    // The space of every selected option; kept as the list's total.
    int ComputeSpaceTotal();
    int GetSpaceTotal() const { return m_nSpaceTotal; }
    // checked := AdminTypical for an administrator, else Typical.
    void SelectByInstallType(BOOL bAdministrator);
    void MarkParents();

private:
    int CountMarkedSelected(int& nMarked) const;

    int m_nSpaceTotal = 0;
};
