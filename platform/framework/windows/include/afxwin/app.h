// The application and its thread: the message loop with idle time and
// pre-translation, the exit code, the framework's handling of exceptions that
// escape a window procedure, wait cursors and message boxes.
#pragma once

#include <afxwin/platform_headers.h>

#include <string>

#include <afxwin/msgmap.h>
#include <afxwin/wnd.h>

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = NULL;
    CWnd* m_pActiveWnd = NULL;
    BOOL m_bAutoDelete = TRUE;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};

    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    virtual BOOL InitInstance() { return FALSE; }
    // The message loop: idle work while the queue is empty, then each message
    // through PumpMessage, until WM_QUIT; the result is ExitInstance's.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount counts the idle calls since the last message; TRUE asks for more.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // An exception that escaped a window procedure: reported, and the
    // message's result given back (-1 for WM_CREATE, else 0).
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    // A message posted to the thread (no window) through the message map.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
};

class CWinApp : public CWinThread, public CWinAppCore {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    HINSTANCE m_hPrevInstance = NULL;

    virtual BOOL InitApplication() { return TRUE; }
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;
    // Every framework message box runs here: the application's name as the
    // caption, an icon chosen from the buttons when none is asked for.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // 1 shows the wait cursor (counted), -1 takes one away, 0 shows it again.
    virtual void DoWaitCursor(int nCode);

    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(NULL, lpszIconName); }
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(NULL, lpszCursorName); }

    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = NULL;

    // The printer: its defaults (made on first use), the Print or Print
    // Setup dialog on them, and the Print Setup command (ID_FILE_PRINT_SETUP).
    BOOL GetPrinterDeviceDefaults(struct tagPDA* pPrintDlg);
    INT_PTR DoPrintDialog(class CPrintDialog* pPD);
    afx_msg void OnFilePrintSetup();

    // Settings: once a registry key is set, under
    // HKEY_CURRENT_USER\Software\<key>\<application name>\<section>; before,
    // in the application's private profile file.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();              // the caller closes it; NULL without a registry key
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A NULL entry removes the section, a NULL value the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // The recent-file list of nMaxMRU entries, read from the profile; written
    // back by ExitInstance. Documents opened or saved under a name join it.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Through m_pDocManager, which the application points at its own.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg void OnOpenRecentFile(UINT nID);
    class CRecentFileList* m_pRecentFileList = NULL;
    class CDocManager* m_pDocManager = NULL;

    DECLARE_MESSAGE_MAP()

private:
    std::string m_registryKey, m_registryProfileName;
};

CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
void AFXAPI AfxPostQuitMessage(int nExitCode);

// Start-up of a framework program: the application's handles, command line and
// names; then InitInstance and Run (ExitInstance when InitInstance fails).
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

// A window class of the framework's window procedure with these attributes;
// the name is made from them, so the same attributes give the same class.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0, HICON hIcon = 0);
// The module whose resources hold the named resource: the resource handle,
// then each library of the chain, then the program itself.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The hourglass for as long as the object lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
