// The setup's DDE conversation with Program Manager (Windows NT before 4):
// one DDEML client instance per CProgramManagerDde, one conversation on the
// service and topic "PROGMAN", execute transactions with Program Manager's
// bracketed commands and the request of the item "Progman" for the groups.
#pragma once

#include <windows.h>
#include <afx.h>

class CWnd;

// The DDEML callback of the setup's instances: a client wants nothing told.
HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                              ULONG_PTR dwData1, ULONG_PTR dwData2);

class CDdeInstance {
public:
    CDdeInstance() = default;
    virtual ~CDdeInstance();
    CDdeInstance(const CDdeInstance&) = delete;
    CDdeInstance& operator=(const CDdeInstance&) = delete;

    BOOL Initialize();
    // 0 when initialising failed.
    DWORD GetInstance();
    void Uninitialize();

protected:
    BOOL m_bInitialized = FALSE;
    DWORD m_dwInstance = 0;
};

// A string handle made for one call, in the Windows ANSI code page.
class CDdeStringHandle {
public:
    CDdeStringHandle(DWORD dwInstance, LPCTSTR lpszText);
    ~CDdeStringHandle();
    CDdeStringHandle(const CDdeStringHandle&) = delete;
    CDdeStringHandle& operator=(const CDdeStringHandle&) = delete;

    BOOL Create() const { return m_hsz != NULL; }
    HSZ GetHandle() const { return m_hsz; }

private:
    DWORD m_dwInstance;
    HSZ m_hsz;
};

class CDdeConversation : public CDdeInstance {
public:
    // The time a transaction may take.
    static constexpr DWORD kTransactionTimeout = 1000;
    // Commands are formatted into this many characters, the zero included.
    static constexpr int kCommandSize = 512;

    BOOL Connect(LPCTSTR lpszService, LPCTSTR lpszTopic);
    BOOL Disconnect();
    HDDEDATA Transaction(LPBYTE pData, DWORD cbData, LPCTSTR lpszItem, UINT uType, UINT uFormat, LPDWORD pdwResult);
    // The text stays as it was when no data came back.
    HDDEDATA Request(LPCTSTR lpszItem, CString& strText, UINT uFormat, LPDWORD pdwResult);
    HDDEDATA Execute(LPBYTE pData, DWORD cbData, UINT uFormat, LPDWORD pdwResult);
    // A command that does not fit is not sent: FALSE.
    BOOL ExecuteFormat(LPCTSTR lpszFormat, ...);

protected:
    HCONV m_hConv = NULL;
};

class CProgramManagerDde : public CDdeConversation {
public:
    CProgramManagerDde() = default;
    ~CProgramManagerDde() override;

    // bStart: start %WINDIR%\progman.exe once when nobody answers.
    BOOL Connect(BOOL bStart);
    BOOL Disconnect();
    BOOL CreateGroup(LPCTSTR lpszName, LPCTSTR lpszGroupPath = NULL);
    BOOL DeleteGroup(LPCTSTR lpszName);
    // These two act on the active group and rely on an earlier call having
    // connected.
    BOOL ReplaceItem(LPCTSTR lpszName);
    BOOL DeleteItem(LPCTSTR lpszName);
    BOOL AddItem(LPCTSTR lpszCommandLine, LPCTSTR lpszName, LPCTSTR lpszIconPath, int nIconIndex, int x, int y,
                 LPCTSTR lpszDefaultDir, int nHotKey, int nMinimize);
    // Adds the names of Program Manager's groups to the list box.
    BOOL ListGroups(CWnd* pListBox);

    BOOL IsConnected() const { return m_bConnected; }

    // How long a Program Manager just started may take to answer, in
    // milliseconds of real time.
    static DWORD s_dwStartWait;

private:
    BOOL m_bConnected = FALSE;
};
