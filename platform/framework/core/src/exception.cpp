#include <afx/exception.h>

#include <afx/app.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace {

// Copies text into the caller's buffer of nMax characters, cut at a whole
// character so that no half of a double-byte character is left.
BOOL CopyMessage(const std::string& text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    if (pnHelpContext != NULL) *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0) return TRUE;
    size_t n = 0;
    while (n < text.size()) {
        const size_t len = static_cast<size_t>(platform::afx::CharLength(text.c_str() + n));
        if (n + len > nMaxError - 1) break;
        n += len;
    }
    std::memcpy(lpszError, text.data(), n);
    lpszError[n] = '\0';
    return TRUE;
}

// The framework's messages name the file where they say %1.
std::string WithFileName(const char* pattern, const CString& fileName) {
    std::string text = pattern;
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, fileName.IsEmpty() ? "an unnamed file" : static_cast<LPCTSTR>(fileName));
    return text;
}

// What each cause tells the user; %1 stands for the file.
constexpr const char* kFileMessages[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %1.",
    "%1 was not found.",
    "%1 contains an incorrect path.",
    "%1 could not be opened because there are too many open files.",
    "Access to %1 was denied.",
    "An incorrect file handle was associated with %1.",
    "%1 could not be removed because it is the current directory.",
    "%1 could not be created because the directory is full.",
    "Seek failed on %1.",
    "A hardware I/O error was reported while accessing %1.",
    "A sharing violation occurred while accessing %1.",
    "A locking violation occurred while accessing %1.",
    "Disk full while accessing %1.",
    "An attempt was made to access %1 past its end.",
};

}  // namespace

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
thread_local AFX_EXCEPTION_LINK* t_innermostLink = nullptr;
}  // namespace

AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pLinkPrev(t_innermostLink) { t_innermostLink = this; }

AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK() {
    t_innermostLink = m_pLinkPrev;
    if (m_pException != NULL) m_pException->Delete();
}

void CException::Delete() {
    // A CATCH block that deletes its exception itself leaves nothing for END_CATCH.
    for (AFX_EXCEPTION_LINK* link = t_innermostLink; link != nullptr; link = link->m_pLinkPrev)
        if (link->m_pException == this) link->m_pException = NULL;
    // The catcher owns the exception; the framework's static ones are never freed.
    if (m_bAutoDelete > 0) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    if (pnHelpContext != NULL) *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0) *lpszError = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
    char text[512];
    UINT nHelp = 0;
    if (GetErrorMessage(text, sizeof text, &nHelp)) return platform::afx::ShowMessage(text, nType, nHelp);
    CString fallback;
    if (nMessageID == 0 || !fallback.LoadString(nMessageID)) fallback = "No error message is available.";
    return platform::afx::ShowMessage(fallback, nType, 0);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    return CopyMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    return CopyMessage("An unsupported operation was attempted.", lpszError, nMaxError, pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    return CopyMessage("A required resource was unavailable.", lpszError, nMaxError, pnHelpContext);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    const int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : generic;
    return CopyMessage(WithFileName(kFileMessages[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName) : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    static const char* const kMessages[] = {
        "No error occurred while reading or writing %1.",
        "An unknown error occurred while reading or writing %1.",
        "An attempt was made to write to %1 while it was being read.",
        "An attempt was made to access %1 past its end.",
        "An attempt was made to read from %1 while it was being written.",
        "%1 has a bad format.",
        "%1 contained an unexpected object.",
        "%1 contains an incorrect schema.",
    };
    const int cause = (m_cause >= none && m_cause <= badSchema) ? m_cause : generic;
    return CopyMessage(WithFileName(kMessages[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

namespace {
// The framework's exceptions for want of memory and for unsupported calls are
// single static objects, so that throwing one needs no memory.
CMemoryException g_memoryException(FALSE);
CNotSupportedException g_notSupportedException(FALSE);
}  // namespace

void AFXAPI AfxThrowMemoryException() { throw &g_memoryException; }
void AFXAPI AfxThrowNotSupportedException() { throw &g_notSupportedException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}
