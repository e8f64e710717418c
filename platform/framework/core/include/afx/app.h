// What a program of the framework knows about itself without any window: the
// application object, its instance and resource handles, its names, and the
// resource-handle chain through which strings and templates are found.
//
// CWinApp comes with the window classes. Its constructor records the object in
// the module state (AfxGetModuleState()->m_pCurrentWinApp = this); it takes
// its names and handles from CWinAppCore, a base that holds no window at all
// and that a program without windows may use on its own.
#pragma once

#include <windef.h>

#include <afx/object.h>
#include <afx/string.h>

#include <string>
#include <vector>

class CWinApp;
class CWinAppCore;

struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = NULL;
    CWinAppCore* m_pCurrentAppCore = NULL;
    HINSTANCE m_hCurrentInstanceHandle = NULL;
    HINSTANCE m_hCurrentResourceHandle = NULL;
    LPCTSTR m_lpszCurrentAppName = NULL;
};

AFX_MODULE_STATE* AfxGetModuleState();
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCTSTR AfxGetAppName();

// The names and handles of the application. The texts are owned by the object
// and stay valid while it lives; a program may point them elsewhere (as the
// framework allows) before InitInstance runs.
class CWinAppCore {
public:
    explicit CWinAppCore(LPCTSTR lpszAppName = NULL);
    virtual ~CWinAppCore();

    // Called once at start-up with the program's instance and command line:
    // sets m_hInstance, the resource handle, and derives the executable, help
    // and profile names from the module file name (the profile is the base
    // name with the extension INI, no directory: the private-profile functions
    // look for it in the Windows directory).
    void InitAppCore(HINSTANCE hInstance, LPTSTR lpCmdLine = NULL, int nCmdShow = 1);

    HINSTANCE m_hInstance = NULL;
    LPTSTR m_lpCmdLine = NULL;
    int m_nCmdShow = 1;
    LPCTSTR m_pszAppName = NULL;
    LPCTSTR m_pszExeName = NULL;
    LPCTSTR m_pszHelpFilePath = NULL;
    LPCTSTR m_pszProfileName = NULL;
    LPCTSTR m_pszRegistryKey = NULL;

private:
    std::string m_appName, m_exeName, m_helpPath, m_profileName;
};

// A library joins its caller's resource chain with a CDynLinkLibrary made when
// it is loaded; the chain is searched after the resource handle, in the order
// the libraries joined.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = NULL;
    HMODULE hResource = NULL;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
};

namespace platform::afx {
// The modules searched for any resource, in order: the resource handle, the
// libraries of the chain as they joined, the application's instance (or the
// running program before there is one); no module twice.
std::vector<HINSTANCE> ResourceChainModules();
// The string nID from the first module of the chain that has it.
bool LoadStringFromChain(UINT nID, std::string& out);
// The window layer shows framework error reports through this hook; without
// it a report shows nothing and answers 0.
using MessageBoxHook = int (*)(LPCTSTR lpszText, UINT nType, UINT nIDHelp);
void SetMessageBoxHook(MessageBoxHook hook);
int ShowMessage(LPCTSTR lpszText, UINT nType, UINT nIDHelp);
}
