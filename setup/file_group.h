// The named groups of files that a setup type or the custom page selects.
// Every group has a section of source files named after it in the install
// profile, and a section of file records named after it in the uninstall log.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#define GROUPS_SECTION "groups"
// The group the setup itself looks up by name.
#define PROGRAM_GROUP "program"
// The group of the setup program's own copy.
#define INSTALL_PROGRAMS_GROUP "Install Programs"

class CFileGroup {
public:
    CFileGroup(LPCTSTR lpszName, LPCTSTR lpszDescription, LPCTSTR lpszOptionText, BOOL bSelected)
        : m_strName(lpszName), m_strDescription(lpszDescription), m_strOptionText(lpszOptionText),
          m_bSelected(bSelected) {}

    // The bytes of the group's source items on disks of that cluster size,
    // cached until bRecompute.
    LONG GetSize(LONG lClusterSize, BOOL bRecompute);

    CString m_strName;
    CString m_strDescription;
    CString m_strOptionText;
    BOOL m_bSelected;
    BOOL m_bRemove = FALSE;
    LONG m_lSize = 0;
    int m_nInMinimum = 0;
    int m_nInTypical = 0;
    int m_nInCustom = 0;
    BOOL m_bTicked = FALSE;
};

class CFileGroupMap : public CMapStringToPtr {
public:
    CFileGroupMap() : CMapStringToPtr(10) {}
    ~CFileGroupMap() override;
    CFileGroupMap(const CFileGroupMap&) = delete;
    CFileGroupMap& operator=(const CFileGroupMap&) = delete;

    // The map owns the group; one stored under a name already taken replaces
    // (and deletes) the earlier one.
    void SetAt(LPCTSTR lpszName, CFileGroup* pGroup);
    BOOL Lookup(LPCTSTR lpszName, CFileGroup*& rpGroup) const;
    // A missing or empty section reads nothing.
    void ReadFromProfile(LPCTSTR lpszProfilePath);
    void WriteToProfile(LPCTSTR lpszLogPath) const;

    CFileGroup* GetNextGroup(POSITION& rPosition) const;
};
