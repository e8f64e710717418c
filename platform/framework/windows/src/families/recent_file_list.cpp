// The recent-file list of the application: its profile section, its menu
// entries and the commands that reopen them.
#include <afxwin.h>
#include <afxwin/recent_file_list.h>

#include <algorithm>

namespace {
// The framework's recent-file commands, one per entry.
constexpr UINT kIdFileMru1 = 0xE110;
constexpr UINT kMaxMruEntries = 16;
constexpr char kRecentSection[] = "Recent File List";
constexpr char kRecentEntry[] = "File%d";

// Where the root of a path ends: after "C:\" (or "C:"), or after the share of
// "\\server\share\"; 0 for a relative path.
int RootLength(const CString& path)
{
    const int n = path.GetLength();
    if (n >= 2 && path[1] == ':') return (n >= 3 && (path[2] == '\\' || path[2] == '/')) ? 3 : 2;
    if (n >= 2 && path[0] == '\\' && path[1] == '\\') {
        int slashes = 0;
        for (int i = 2; i < n; ++i)
            if (path[i] == '\\' && ++slashes == 2) return i + 1;
        return n;
    }
    return (n >= 1 && path[0] == '\\') ? 1 : 0;
}

int LastSlash(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }

// A menu shows "&" as the mnemonic mark, so a name's own ampersands double.
CString DoubleAmpersands(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '&') result += '&';
        result += text[i];
    }
    return result;
}
}  // namespace

CString AfxAbbreviateName(LPCTSTR lpszCanon, int nMaxLength, BOOL bAtLeastName)
{
    const CString path = lpszCanon != NULL ? lpszCanon : "";
    const int length = path.GetLength();
    if (length <= nMaxLength) return path;
    const CString name = path.Mid(LastSlash(path) + 1);
    if (name.GetLength() > nMaxLength || name.GetLength() == length) return bAtLeastName ? name : CString();
    const int root = RootLength(path);
    // Drop whole folders after the root until root + "..." + the rest fits.
    int rest = root;
    while (true) {
        int next = rest;
        while (next < length && path[next] != '\\' && path[next] != '/') ++next;
        if (next >= length) return bAtLeastName ? name : CString();
        rest = next + 1;
        if (root + 4 + (length - rest) <= nMaxLength) return path.Left(root) + "..." + path.Mid(rest - 1);
    }
}

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, static_cast<int>(kMaxMruEntries))),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSize() ? m_arrNames[static_cast<size_t>(nIndex)] : CString();
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == NULL || *lpszPathName == '\0' || m_nSize == 0) return;
    auto same = [&](const CString& s) { return s.CompareNoCase(lpszPathName) == 0; };
    m_arrNames.erase(std::remove_if(m_arrNames.begin(), m_arrNames.end(), same), m_arrNames.end());
    m_arrNames.insert(m_arrNames.begin(), CString(lpszPathName));
    if (GetSize() > m_nSize) m_arrNames.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetSize()) m_arrNames.erase(m_arrNames.begin() + nIndex);
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir) const
{
    if (nIndex < 0 || nIndex >= GetSize()) return FALSE;
    const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
    const int slash = LastSlash(path);
    CString folder = slash >= 0 ? path.Left(slash) : CString();
    CString current = lpszCurDir != NULL ? lpszCurDir : "";
    while (!current.IsEmpty() && (current.Right(1) == "\\" || current.Right(1) == "/"))
        current = current.Left(current.GetLength() - 1);
    if (!current.IsEmpty() && folder.CompareNoCase(current) == 0) {
        strName = path.Mid(slash + 1);
    } else {
        strName = AfxAbbreviateName(path, m_nMaxDisplayLength, TRUE);
    }
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == NULL) return;
    if (m_strOriginal.IsEmpty()) menu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    // The entries after the first go; the first's item stays as the anchor.
    for (int i = 1; i < m_nSize; ++i) menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    if (GetSize() == 0) {
        if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    char buffer[MAX_PATH] = {0};
    ::GetCurrentDirectory(sizeof buffer, buffer);
    menu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
    UINT position = pCmdUI->m_nIndex;
    for (int i = 0; i < GetSize(); ++i) {
        CString name;
        GetDisplayName(name, i, buffer);
        CString text;
        text.Format("&%d %s", i + 1, static_cast<LPCTSTR>(DoubleAmpersands(name)));
        menu->InsertMenu(position++, MF_STRING | MF_BYPOSITION, m_nStart + static_cast<UINT>(i), text);
    }
    // The frame's walk over the menu goes on after the new entries.
    pCmdUI->m_nIndex = position - 1;
    pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList(CWinApp* pApp)
{
    m_arrNames.clear();
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        CString path = pApp->GetProfileString(m_strSectionName, entry, "");
        if (!path.IsEmpty()) m_arrNames.push_back(path);
    }
}

void CRecentFileList::WriteList(CWinApp* pApp) const
{
    // The section is written afresh, so that no entry of a longer list stays.
    pApp->WriteProfileString(m_strSectionName, NULL, NULL);
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[static_cast<size_t>(i)]);
    }
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_UPDATE_COMMAND_UI(kIdFileMru1, OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(kIdFileMru1, kIdFileMru1 + kMaxMruEntries - 1, OnOpenRecentFile)
END_MESSAGE_MAP()

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = NULL;
    if (nMaxMRU == 0) return;
    m_pRecentFileList = new CRecentFileList(kIdFileMru1, kRecentSection, kRecentEntry,
                                            static_cast<int>(std::min(nMaxMRU, kMaxMruEntries)));
    m_pRecentFileList->ReadList(this);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != NULL) m_pRecentFileList->WriteList(this);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != NULL) m_pRecentFileList->Add(lpszPathName);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == NULL) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == NULL) return;
    const int index = static_cast<int>(nID - kIdFileMru1);
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty()) return;
    // A file that cannot be opened any more leaves the list.
    if (OpenDocumentFile(path) == NULL) m_pRecentFileList->Remove(index);
}
