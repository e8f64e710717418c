#include "file_group.h"

#include "ini_entry.h"
#include "install_engine.h"
#include "source_item.h"
#include "string_helpers.h"

#include <windows.h>

LONG CFileGroup::GetSize(LONG lClusterSize, BOOL bRecompute)
{
    if (m_lSize != 0 && !bRecompute) return m_lSize;
    m_lSize = 0;
    CInstallEngine* pEngine = CInstallEngine::GetCurrent();
    if (pEngine == NULL) return 0;
    CSourceList& sources = *pEngine->m_pSources;
    for (POSITION pos = sources.GetHeadPosition(); pos != NULL;) {
        CSourceItem* pItem = sources.GetNextItem(pos);
        if (pItem->m_pGroup == this) m_lSize += pItem->GetSizeOnDisk(lClusterSize);
    }
    return m_lSize;
}

CFileGroupMap::~CFileGroupMap()
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) delete GetNextGroup(pos);
    RemoveAll();
}

CFileGroup* CFileGroupMap::GetNextGroup(POSITION& rPosition) const
{
    CString strKey;
    void* pValue = NULL;
    GetNextAssoc(rPosition, strKey, pValue);
    return static_cast<CFileGroup*>(pValue);
}

void CFileGroupMap::SetAt(LPCTSTR lpszName, CFileGroup* pGroup)
{
    CFileGroup* pOld = NULL;
    if (Lookup(lpszName, pOld) && pOld != pGroup) delete pOld;
    CMapStringToPtr::SetAt(lpszName, pGroup);
}

BOOL CFileGroupMap::Lookup(LPCTSTR lpszName, CFileGroup*& rpGroup) const
{
    void* pValue = NULL;
    if (!CMapStringToPtr::Lookup(lpszName, pValue)) return FALSE;
    rpGroup = static_cast<CFileGroup*>(pValue);
    return TRUE;
}

void CFileGroupMap::ReadFromProfile(LPCTSTR lpszProfilePath)
{
    CIniSection section(GROUPS_SECTION);
    section.m_file = lpszProfilePath;
    CIniValue value("", GROUPS_SECTION, "", FALSE, FALSE);
    for (BOOL bMore = section.GetFirstKey(value); bMore; bMore = section.GetNextKey(value)) {
        value.Read();
        CString strRecord = value.GetValue();
        CString strDescription, strOption;
        ExtractField(strDescription, strRecord, 0, '|');
        ExtractField(strOption, strRecord, 1, '|');
        CFileGroup* pGroup = new CFileGroup(value.GetKey(), strDescription, strOption, FALSE);
        // A missing flag counts as not in that setup type.
        ExtractIntField(pGroup->m_nInMinimum, strRecord, 2, '|');
        ExtractIntField(pGroup->m_nInTypical, strRecord, 3, '|');
        ExtractIntField(pGroup->m_nInCustom, strRecord, 4, '|');
        SetAt(value.GetKey(), pGroup);
    }
}

void CFileGroupMap::WriteToProfile(LPCTSTR lpszLogPath) const
{
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CFileGroup* pGroup = GetNextGroup(pos);
        CString strValue;
        strValue.Format("%s|%s|%d|%d|%d", static_cast<LPCTSTR>(pGroup->m_strDescription),
                        static_cast<LPCTSTR>(pGroup->m_strOptionText), pGroup->m_nInMinimum, pGroup->m_nInTypical,
                        pGroup->m_nInCustom);
        WritePrivateProfileString(GROUPS_SECTION, pGroup->m_strName, strValue, lpszLogPath);
    }
}
