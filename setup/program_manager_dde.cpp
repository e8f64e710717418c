#include "program_manager_dde.h"

#include <afxwin.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace {

const char kProgman[] = "PROGMAN";
const char kGroupsItem[] = "Progman";
const char kProgramFile[] = "progman.exe";

}  // namespace

DWORD CProgramManagerDde::s_dwStartWait = 5000;

HDDEDATA CALLBACK DdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return reinterpret_cast<HDDEDATA>(1);
}

CDdeInstance::~CDdeInstance()
{
    if (m_bInitialized)
        Uninitialize();
}

BOOL CDdeInstance::Initialize()
{
    if (m_bInitialized)
        return TRUE;
    if (DdeInitializeA(&m_dwInstance, DdeCallback, 0, 0) != DMLERR_NO_ERROR)
        return FALSE;
    m_bInitialized = TRUE;
    return TRUE;
}

DWORD CDdeInstance::GetInstance()
{
    if (!Initialize())
        return 0;
    return m_dwInstance;
}

void CDdeInstance::Uninitialize()
{
    DdeUninitialize(m_dwInstance);
    m_bInitialized = FALSE;
    m_dwInstance = 0;
}

CDdeStringHandle::CDdeStringHandle(DWORD dwInstance, LPCTSTR lpszText)
    : m_dwInstance(dwInstance), m_hsz(DdeCreateStringHandleA(dwInstance, lpszText, CP_WINANSI))
{
}

CDdeStringHandle::~CDdeStringHandle()
{
    if (m_hsz != NULL)
        DdeFreeStringHandle(m_dwInstance, m_hsz);
}

BOOL CDdeConversation::Connect(LPCTSTR lpszService, LPCTSTR lpszTopic)
{
    DWORD dwInstance = GetInstance();
    CDdeStringHandle service(dwInstance, lpszService);
    CDdeStringHandle topic(dwInstance, lpszTopic);
    m_hConv = DdeConnect(dwInstance, service.GetHandle(), topic.GetHandle(), NULL);
    return m_hConv != NULL;
}

BOOL CDdeConversation::Disconnect()
{
    BOOL bResult = DdeDisconnect(m_hConv);
    if (bResult)
        m_hConv = NULL;
    return bResult;
}

HDDEDATA CDdeConversation::Transaction(LPBYTE pData, DWORD cbData, LPCTSTR lpszItem, UINT uType, UINT uFormat,
                                       LPDWORD pdwResult)
{
    DWORD dwInstance = GetInstance();
    CDdeStringHandle item(dwInstance, lpszItem);
    return DdeClientTransaction(pData, cbData, m_hConv, item.GetHandle(), uFormat, uType, kTransactionTimeout,
                                pdwResult);
}

HDDEDATA CDdeConversation::Request(LPCTSTR lpszItem, CString& strText, UINT uFormat, LPDWORD pdwResult)
{
    HDDEDATA hData = Transaction(NULL, 0, lpszItem, XTYP_REQUEST, uFormat, pdwResult);
    DdeGetLastError(m_dwInstance);
    if (hData != NULL) {
        DWORD cbData = 0;
        LPBYTE pBytes = DdeAccessData(hData, &cbData);
        if (pBytes != NULL) {
            // The text ends at its zero or at the end of the data, whichever comes first.
            DWORD n = 0;
            while (n < cbData && pBytes[n] != 0)
                ++n;
            strText = CString(reinterpret_cast<LPCTSTR>(pBytes), static_cast<int>(n));
            DdeUnaccessData(hData);
        }
        DdeFreeDataHandle(hData);
    }
    return hData;
}

HDDEDATA CDdeConversation::Execute(LPBYTE pData, DWORD cbData, UINT uFormat, LPDWORD pdwResult)
{
    return Transaction(pData, cbData, "", XTYP_EXECUTE, uFormat, pdwResult);
}

BOOL CDdeConversation::ExecuteFormat(LPCTSTR lpszFormat, ...)
{
    char command[kCommandSize];
    va_list args;
    va_start(args, lpszFormat);
    int n = std::vsnprintf(command, sizeof command, lpszFormat, args);
    va_end(args);
    // A cut command would be another command: it is not sent at all.
    if (n < 0 || n >= kCommandSize)
        return FALSE;
    return Execute(reinterpret_cast<LPBYTE>(command), static_cast<DWORD>(n + 1), CF_TEXT, NULL) != NULL;
}

CProgramManagerDde::~CProgramManagerDde()
{
    if (m_bConnected)
        Disconnect();
    Uninitialize();
}

BOOL CProgramManagerDde::Connect(BOOL bStart)
{
    BOOL bStarted = FALSE;
    for (;;) {
        if (m_bConnected)
            return TRUE;
        if (CDdeConversation::Connect(kProgman, kProgman)) {
            m_bConnected = TRUE;
            return TRUE;
        }
        if (!bStart || bStarted)
            return FALSE;
        // The Windows directory's own Program Manager, never a program of
        // that name in the current directory.
        char windowsDir[MAX_PATH] = {};
        GetWindowsDirectory(windowsDir, sizeof windowsDir);
        CString strProgram = windowsDir;
        if (strProgram.IsEmpty() || strProgram[strProgram.GetLength() - 1] != '\\')
            strProgram += '\\';
        strProgram += kProgramFile;
        bStarted = TRUE;
        if (WinExec(strProgram, SW_SHOW) <= 31)
            continue;
        // WinExec comes back before the program it started waits for input,
        // so Program Manager is given a moment to offer its service. The
        // clock is the host's: a script's virtual clock does not run while
        // another process starts.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(s_dwStartWait);
        while (!CDdeConversation::Connect(kProgman, kProgman)) {
            if (std::chrono::steady_clock::now() >= deadline)
                return FALSE;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_bConnected = TRUE;
        return TRUE;
    }
}

BOOL CProgramManagerDde::Disconnect()
{
    if (!m_bConnected)
        return TRUE;
    BOOL bResult = CDdeConversation::Disconnect();
    if (bResult)
        m_bConnected = FALSE;
    return bResult;
}

BOOL CProgramManagerDde::CreateGroup(LPCTSTR lpszName, LPCTSTR lpszGroupPath)
{
    Connect(TRUE);
    if (lpszGroupPath == NULL)
        return ExecuteFormat("[CreateGroup (\"%s\")]", lpszName);
    return ExecuteFormat("[CreateGroup (\"%s\", \"%s\")]", lpszName, lpszGroupPath);
}

BOOL CProgramManagerDde::DeleteGroup(LPCTSTR lpszName)
{
    Connect(TRUE);
    return ExecuteFormat("[DeleteGroup(\"%s\")]", lpszName);
}

BOOL CProgramManagerDde::ReplaceItem(LPCTSTR lpszName) { return ExecuteFormat("[ReplaceItem (%s)]", lpszName); }

BOOL CProgramManagerDde::DeleteItem(LPCTSTR lpszName) { return ExecuteFormat("[DeleteItem (%s)]", lpszName); }

BOOL CProgramManagerDde::AddItem(LPCTSTR lpszCommandLine, LPCTSTR lpszName, LPCTSTR lpszIconPath, int nIconIndex,
                                 int x, int y, LPCTSTR lpszDefaultDir, int nHotKey, int nMinimize)
{
    CString strHotKey;
    if (nHotKey != -1)
        strHotKey.Format("%d", nHotKey);
    Connect(TRUE);
    return ExecuteFormat("[AddItem (%s,\"%s\",%s,%d,%d,%d,%s,%s,%d)]", lpszCommandLine, lpszName,
                         lpszIconPath != NULL ? lpszIconPath : lpszCommandLine, nIconIndex, x, y,
                         lpszDefaultDir != NULL ? lpszDefaultDir : "", static_cast<LPCTSTR>(strHotKey),
                         nMinimize != 0 ? 1 : 0);
}

BOOL CProgramManagerDde::ListGroups(CWnd* pListBox)
{
    Connect(TRUE);
    CString strGroups;
    Request(kGroupsItem, strGroups, CF_TEXT, NULL);
    int nStart = 0;
    int nLength = strGroups.GetLength();
    while (nStart < nLength) {
        int nEnd = nStart;
        while (nEnd < nLength && strGroups[nEnd] != '\r' && strGroups[nEnd] != '\n')
            ++nEnd;
        if (nEnd > nStart) {
            CString strGroup = strGroups.Mid(nStart, nEnd - nStart);
            pListBox->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strGroup)));
        }
        nStart = nEnd + 1;
    }
    return TRUE;
}
