// The numbered destination directories of the install profile: roots with a
// path of their own and sub-directories of other destinations, with the four
// built-in directories. Every lookup goes by the low 16 bits of the id,
// because archive members carry their destination as a 16-bit number.
#pragma once

#include "path.h"

#include <afx.h>
#include <afxcoll.h>

class CDestinationMap;

// The built-in destinations.
enum {
    DEST_WINDOWS = -2,
    DEST_SYSTEM = -3,
    DEST_TEMP = -4,
    DEST_LAUNCH = -5,
    DEST_NO_PARENT = -1,
};

#define DESTINATIONS_SECTION "destinations"

class CDestination : public CObject {
public:
    CDestination(CDestinationMap* pOwner, int nId) : m_nId(nId), m_pOwner(pOwner) {}
    ~CDestination() override = default;

    void SetNameAndParent(LPCTSTR lpszName, int nParentId);
    void SetPath(LPCTSTR lpszPath) { m_path = lpszPath; }
    CString GetPath() const { return CString(static_cast<LPCTSTR>(m_path)); }
    BOOL HasParent() const { return m_nParentId != DEST_NO_PARENT; }
    BOOL IsResolved() const { return !GetPath().IsEmpty(); }
    void ClearPath() { m_path.Empty(); }
    // TRUE when the destination is resolved afterwards.
    BOOL Resolve(BOOL bForce);

    int GetId() const { return m_nId; }
    int GetParentId() const { return m_nParentId; }
    const CString& GetName() const { return m_strName; }

private:
    int m_nId;
    CString m_strName;
    int m_nParentId = DEST_NO_PARENT;
    CDestinationMap* m_pOwner;
    CPath m_path;
};

class CDestinationMap : public CMapWordToPtr {
public:
    explicit CDestinationMap(LPCTSTR lpszLaunchDir);
    ~CDestinationMap() override;
    CDestinationMap(const CDestinationMap&) = delete;
    CDestinationMap& operator=(const CDestinationMap&) = delete;

    BOOL Lookup(int nId, CDestination*& rpDestination) const;
    void SetPath(int nId, LPCTSTR lpszPath);
    void SetNameAndParent(int nId, LPCTSTR lpszName, int nParentId);
    // Empty for an id that is not in the map.
    CString GetPathString(int nId) const;
    CString GetName(int nId) const;
    void ClearPaths();
    // Resolves every destination, in at most as many passes as the map holds
    // destinations; throws CInstallProfileException (cause 1) when a parent
    // is missing or the parents form a cycle.
    void ResolveAll();
    // Throws CInstallProfileException (cause 0) when the section has no keys.
    void ReadFromProfile(LPCTSTR lpszProfilePath);
    void WriteToProfile(LPCTSTR lpszLogPath) const;

    // Every destination, in map order.
    CDestination* GetNextDestination(POSITION& rPosition) const;

private:
    CDestination* FindOrAdd(int nId);
};
