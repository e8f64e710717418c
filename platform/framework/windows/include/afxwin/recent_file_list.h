// The most recently used files of an application: kept in its profile under
// one section (File1, File2, ...) and shown in a menu in place of the
// placeholder item of the first entry's command.
#pragma once

#include <afxwin/platform_headers.h>

#include <vector>

#include <afxwin/wnd.h>

class CRecentFileList {
public:
    // nMaxDispLen is the longest text an entry shows before its path is shortened.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    // The entry's path, or an empty text past the end of the list.
    CString operator[](int nIndex) const;
    // The path goes first; an entry already in the list moves up, and the
    // last falls off a full list.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    // The entry as a menu shows it: the name alone when the file is in
    // lpszCurDir, else the path shortened to the display length.
    BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir) const;
    // Replaces the recent-file items of pCmdUI's menu with "&1 name" entries,
    // or shows the grayed placeholder while the list is empty.
    void UpdateMenu(CCmdUI* pCmdUI);
    void ReadList(class CWinApp* pApp);
    void WriteList(class CWinApp* pApp) const;

private:
    UINT m_nStart;
    CString m_strSectionName, m_strEntryFormat, m_strOriginal;
    int m_nSize, m_nMaxDisplayLength;
    std::vector<CString> m_arrNames;
};

// The path cut to at most nMaxLength characters: the root, "..." and as many
// of the last folders as fit; the file name alone when even that is too long
// (nothing at all unless bAtLeastName).
CString AfxAbbreviateName(LPCTSTR lpszCanon, int nMaxLength, BOOL bAtLeastName);
