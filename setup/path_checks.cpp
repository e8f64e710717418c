#include "path_checks.h"

#include <afxwin.h>

#include <cstring>

#include "destination.h"
#include "setup_app.h"
#include "setup_ids.h"

namespace {

// A diskette of 1.44 MB: 0x168000 bytes.
const DWORD kLargestDiskette = 1474560;
const LONGLONG kSpaceUnit = 1024000;

void Say(const CString& strText) { AfxMessageBox(strText, MB_OK); }

}  // namespace

BOOL ValidatePath(LPCTSTR lpszPath)
{
    CString s = lpszPath;
    int nBad = s.FindOneOf("/*?\"<>|");
    if (nBad >= 0) {
        CString strText;
        strText.Format(IDS_INVALID_CHARACTER, s[nBad]);
        Say(strText);
        return FALSE;
    }
    int nColon = s.ReverseFind(':');
    CString strText;
    if (nColon > 1) {
        strText.LoadString(IDS_COLON_NOT_DRIVE);
        Say(strText);
        return FALSE;
    }
    if (nColon < 0 || s.Find('\\') != 2) {
        strText.LoadString(IDS_NO_DRIVE);
        Say(strText);
        return FALSE;
    }
    return TRUE;
}

BOOL IsFloppyTarget(const CPath& path) { return path.IsRemovable() && path.GetTotalBytes() <= kLargestDiskette; }

CString FormatSpace(UINT nLabelId, LPCTSTR lpszSeparator, LONGLONG llBytes)
{
    CString strLabel;
    strLabel.LoadString(nLabelId);
    CString strText;
    strText.Format("%s%s%lldMB", static_cast<LPCTSTR>(strLabel), lpszSeparator, llBytes / kSpaceUnit);
    return strText;
}

CPath QualifiedDir(const CPath& path)
{
    CString full;
    path.GetFullPath(full);
    CPath qualified = path;
    if (!full.IsEmpty())
        qualified.SetDriveDir(full);
    return qualified;
}

LONGLONG FreeBytesOf(const CPath& path) { return static_cast<LONGLONG>(path.GetFreeBytes()); }

BOOL IsSpaceShort(const LONG* pTriple)
{
    CSetupApp* pApp = GetSetupApp();
    CPath a = static_cast<LPCTSTR>(pApp->m_pDestinations->GetPathString(0));
    a.SetRootDir();
    CPath w = static_cast<LPCTSTR>(pApp->m_pDestinations->GetPathString(DEST_WINDOWS));
    w.SetRootDir();
    if (a.IsSamePath(w))
        return pTriple[0] > FreeBytesOf(a);
    return pTriple[1] > FreeBytesOf(a) || pTriple[2] > FreeBytesOf(w);
}
