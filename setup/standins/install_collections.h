// STAND-IN until the installation engine lands: the smallest shape of the
// install collections that the application object and the pages built so
// far call (construction, the destinations' paths for the macro lists, the
// groups' type flags, the log sections). The engine's own headers replace
// this file; nothing here reads or writes an install profile.
#pragma once

#include <afxcoll.h>
#include <path.h>

class CDestinationMap;

class CDestination : public CObject {
public:
    CDestination(CDestinationMap* pOwner, int nId) : m_pOwner(pOwner), m_nId(nId) {}
    int GetId() const { return m_nId; }
    void SetPath(LPCTSTR lpszPath) { m_path = lpszPath; }
    CString GetPath() const { return CString(static_cast<LPCTSTR>(m_path)); }

private:
    CDestinationMap* m_pOwner;
    int m_nId;
    CPath m_path;
};

// Keyed by the low 16 bits of the id; owns its destinations.
class CDestinationMap : public CMapWordToPtr {
public:
    explicit CDestinationMap(const CPath& launchDir)
    {
        SetPath(-2, CPath(CPath::windowsDir));
        SetPath(-3, CPath(CPath::systemDir));
        SetPath(-4, CPath(CPath::tempDir));
        SetPath(-5, launchDir);
    }
    ~CDestinationMap() override
    {
        POSITION pos = GetStartPosition();
        while (pos != NULL) {
            WORD key;
            void* value;
            GetNextAssoc(pos, key, value);
            delete static_cast<CDestination*>(value);
        }
        RemoveAll();
    }
    BOOL Lookup(int nId, CDestination*& pDest) const
    {
        void* value = NULL;
        if (!CMapWordToPtr::Lookup(WORD(nId), value))
            return FALSE;
        pDest = static_cast<CDestination*>(value);
        return TRUE;
    }
    void SetPath(int nId, LPCTSTR lpszPath)
    {
        CDestination* pDest = NULL;
        if (!Lookup(nId, pDest)) {
            pDest = new CDestination(this, nId);
            SetAt(WORD(nId), pDest);
        }
        pDest->SetPath(lpszPath);
    }
    CString GetPathString(int nId) const
    {
        CDestination* pDest = NULL;
        return Lookup(nId, pDest) ? pDest->GetPath() : CString();
    }
    void WriteToProfile(LPCTSTR) const {}
};

class CFileGroup : public CObject {
public:
    BOOL m_bMinimum = FALSE, m_bTypical = FALSE, m_bCustom = FALSE, m_bSelected = FALSE;
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
};

class CFileGroupMap : public CMapWordToPtr {
public:
    ~CFileGroupMap() override
    {
        POSITION pos = GetStartPosition();
        while (pos != NULL) {
            WORD key;
            void* value;
            GetNextAssoc(pos, key, value);
            delete static_cast<CFileGroup*>(value);
        }
        RemoveAll();
    }
    void WriteToProfile(LPCTSTR) const {}
};

class CProgramItemMap : public CMapWordToPtr {
public:
    void WriteToProfile(LPCTSTR) const {}
};

class CSourceList : public CPtrList {
public:
    explicit CSourceList(int nBlockSize) : CPtrList(nBlockSize) {}
};

class CDisketteList : public CStringArray {
public:
    // Labels "Diskette 1" to "Diskette 24".
    CDisketteList()
    {
        for (int i = 1; i <= 24; ++i) {
            CString label;
            label.Format("Diskette %d", i);
            Add(label);
        }
    }
};
