#include "destination.h"

#include "ini_entry.h"
#include "error_report.h"
#include "string_helpers.h"

#include <windows.h>

void CDestination::SetNameAndParent(LPCTSTR lpszName, int nParentId)
{
    m_strName = lpszName;
    m_nParentId = nParentId;
}

BOOL CDestination::Resolve(BOOL bForce)
{
    if (!HasParent()) return TRUE;
    if (IsResolved() && !bForce) return TRUE;
    CDestination* pParent = NULL;
    if (!m_pOwner->Lookup(m_nParentId, pParent)) return FALSE;
    if (!pParent->IsResolved()) return FALSE;
    CPath path(pParent->GetPath());
    path.AppendDir(m_strName);
    m_path = path;
    return TRUE;
}

CDestinationMap::CDestinationMap(LPCTSTR lpszLaunchDir) : CMapWordToPtr(10)
{
    CPath windows, system, temp;
    windows.SetToWindowsDir();
    system.SetToSystemDir();
    temp.SetToTempDir();
    SetPath(DEST_WINDOWS, windows);
    SetPath(DEST_SYSTEM, system);
    SetPath(DEST_TEMP, temp);
    SetPath(DEST_LAUNCH, lpszLaunchDir);
}

CDestinationMap::~CDestinationMap()
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) delete GetNextDestination(pos);
    RemoveAll();
}

CDestination* CDestinationMap::GetNextDestination(POSITION& rPosition) const
{
    WORD wKey = 0;
    void* pValue = NULL;
    GetNextAssoc(rPosition, wKey, pValue);
    return static_cast<CDestination*>(pValue);
}

BOOL CDestinationMap::Lookup(int nId, CDestination*& rpDestination) const
{
    void* pValue = NULL;
    if (!CMapWordToPtr::Lookup(static_cast<WORD>(nId), pValue)) return FALSE;
    rpDestination = static_cast<CDestination*>(pValue);
    return TRUE;
}

CDestination* CDestinationMap::FindOrAdd(int nId)
{
    CDestination* pDestination = NULL;
    if (!Lookup(nId, pDestination)) {
        pDestination = new CDestination(this, nId);
        SetAt(static_cast<WORD>(nId), pDestination);
    }
    return pDestination;
}

void CDestinationMap::SetPath(int nId, LPCTSTR lpszPath)
{
    FindOrAdd(nId)->SetPath(lpszPath);
}

void CDestinationMap::SetNameAndParent(int nId, LPCTSTR lpszName, int nParentId)
{
    FindOrAdd(nId)->SetNameAndParent(lpszName, nParentId);
}

CString CDestinationMap::GetPathString(int nId) const
{
    CDestination* pDestination = NULL;
    return Lookup(nId, pDestination) ? pDestination->GetPath() : CString();
}

CString CDestinationMap::GetName(int nId) const
{
    CDestination* pDestination = NULL;
    return Lookup(nId, pDestination) ? pDestination->GetName() : CString();
}

void CDestinationMap::ClearPaths()
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CDestination* pDestination = GetNextDestination(pos);
        if (pDestination->GetId() >= 0) pDestination->ClearPath();
    }
}

void CDestinationMap::ResolveAll()
{
    // A chain of parents at most as deep as the map is resolved within that
    // many passes, whatever the map's order; more passes cannot help.
    INT_PTR nPasses = GetCount();
    for (INT_PTR nPass = 0; nPass < nPasses; ++nPass) {
        BOOL bAll = TRUE;
        for (POSITION pos = GetStartPosition(); pos != NULL;)
            if (!GetNextDestination(pos)->Resolve(TRUE)) bAll = FALSE;
        if (bAll) return;
    }
    throw new CInstallProfileException(CInstallProfileException::unresolvedDestination);
}

void CDestinationMap::ReadFromProfile(LPCTSTR lpszProfilePath)
{
    CIniSection section(DESTINATIONS_SECTION);
    section.m_file = lpszProfilePath;
    CIniValue value("", DESTINATIONS_SECTION, "", FALSE, FALSE);
    if (!section.GetFirstKey(value)) throw new CInstallProfileException(CInstallProfileException::missingSection);
    do {
        value.Read();
        CString strRecord = value.GetValue();
        int nId = atoi(value.GetKey());
        CString strName, strPath;
        ExtractField(strName, strRecord, 0, '|');
        int nParent = DEST_NO_PARENT;
        ExtractIntField(nParent, strRecord, 1, '|');
        ExtractField(strPath, strRecord, 2, '|');
        SetNameAndParent(nId, strName, nParent);
        SetPath(nId, strPath);
    } while (section.GetNextKey(value));
}

void CDestinationMap::WriteToProfile(LPCTSTR lpszLogPath) const
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CDestination* pDestination = GetNextDestination(pos);
        if (pDestination->GetId() < 0) continue;
        CString strKey, strValue;
        strKey.Format("%d", pDestination->GetId());
        strValue.Format("%s|%d|%s", static_cast<LPCTSTR>(pDestination->GetName()), pDestination->GetParentId(),
                        static_cast<LPCTSTR>(pDestination->GetPath()));
        WritePrivateProfileString(DESTINATIONS_SECTION, strKey, strValue, lpszLogPath);
    }
}
