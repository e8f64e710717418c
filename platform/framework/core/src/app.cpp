#include <afx/app.h>

#include <winbase.h>
#include <winresource.h>

#include <resources/module_table.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct ResourceChain {
    std::mutex lock;
    std::vector<CDynLinkLibrary*> libraries;  // in the order they joined
};

ResourceChain& Chain() {
    static ResourceChain chain;
    return chain;
}

platform::afx::MessageBoxHook g_messageBoxHook = nullptr;

// The string that names the application when the program names none.
constexpr UINT kAppTitleStringId = 0xE000;

// One module's string nID, read with a buffer that grows until it holds it.
bool LoadFromModule(HINSTANCE h, UINT nID, std::string& out) {
    std::vector<char> buf(256);
    for (;;) {
        const int n = ::LoadString(h, nID, buf.data(), static_cast<int>(buf.size()));
        if (n <= 0) return false;
        if (static_cast<size_t>(n) < buf.size() - 1 || buf.size() > 0x10000) {
            out.assign(buf.data(), static_cast<size_t>(n));
            return true;
        }
        buf.resize(buf.size() * 2);
    }
}

// The file part of a Windows path, and the same without its extension.
std::string FilePart(const std::string& path) {
    const size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
LPCTSTR AfxGetAppName() { return AfxGetModuleState()->m_lpszCurrentAppName; }

CWinAppCore::CWinAppCore(LPCTSTR lpszAppName) {
    if (lpszAppName != NULL) {
        m_appName = lpszAppName;
        m_pszAppName = m_appName.c_str();
    }
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_pCurrentAppCore = this;
    state->m_lpszCurrentAppName = m_pszAppName;
}

CWinAppCore::~CWinAppCore() {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    if (state->m_pCurrentAppCore == this) {
        state->m_pCurrentAppCore = NULL;
        state->m_lpszCurrentAppName = NULL;
        if (state->m_hCurrentResourceHandle == m_hInstance) state->m_hCurrentResourceHandle = NULL;
        if (state->m_hCurrentInstanceHandle == m_hInstance) state->m_hCurrentInstanceHandle = NULL;
    }
}

void CWinAppCore::InitAppCore(HINSTANCE hInstance, LPTSTR lpCmdLine, int nCmdShow) {
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = hInstance;
    if (state->m_hCurrentResourceHandle == NULL) state->m_hCurrentResourceHandle = hInstance;

    std::string modulePath;
    char buf[MAX_PATH + 1] = {};
    const DWORD n = ::GetModuleFileName(hInstance, buf, MAX_PATH);
    modulePath.assign(buf, std::min<DWORD>(n, MAX_PATH));
    const std::string base = WithoutExtension(FilePart(modulePath));
    if (m_pszExeName == NULL) {
        m_exeName = base;
        m_pszExeName = m_exeName.c_str();
    }
    if (m_pszAppName == NULL) {
        if (!LoadFromModule(hInstance, kAppTitleStringId, m_appName)) m_appName = m_pszExeName;
        m_pszAppName = m_appName.c_str();
    }
    state->m_lpszCurrentAppName = m_pszAppName;
    if (m_pszHelpFilePath == NULL) {
        const size_t dot = modulePath.rfind('.');
        m_helpPath = (dot == std::string::npos ? modulePath : modulePath.substr(0, dot)) + ".HLP";
        m_pszHelpFilePath = m_helpPath.c_str();
    }
    if (m_pszProfileName == NULL) {
        m_profileName = std::string(m_pszExeName) + ".INI";
        m_pszProfileName = m_profileName.c_str();
    }
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    if (!state.bInitialized) {
        state.hModule = hModule;
        state.hResource = hModule;
        state.bInitialized = TRUE;
    }
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/) {
    // Libraries made for this module leave the chain with it.
    std::vector<CDynLinkLibrary*> leaving;
    {
        std::lock_guard<std::mutex> guard(Chain().lock);
        for (CDynLinkLibrary* lib : Chain().libraries)
            if (lib->m_hModule == state.hModule) leaving.push_back(lib);
    }
    for (CDynLinkLibrary* lib : leaving) delete lib;  // the chain owns them, as the framework's does
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : CDynLinkLibrary(state.hModule, state.hResource) {}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource) : m_hModule(hModule), m_hResource(hResource) {
    std::lock_guard<std::mutex> guard(Chain().lock);
    Chain().libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    std::lock_guard<std::mutex> guard(Chain().lock);
    auto& libs = Chain().libraries;
    libs.erase(std::remove(libs.begin(), libs.end(), this), libs.end());
}

namespace platform::afx {

std::vector<HINSTANCE> ResourceChainModules() {
    std::vector<HINSTANCE> order;
    auto add = [&](HINSTANCE h) {
        if (h != NULL && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    };
    add(AfxGetResourceHandle());
    {
        std::lock_guard<std::mutex> guard(Chain().lock);
        for (CDynLinkLibrary* lib : Chain().libraries) add(lib->m_hResource);
    }
    add(AfxGetInstanceHandle());
    // A program that has not started its application yet still finds its own strings.
    if (AfxGetInstanceHandle() == NULL) add(platform::resources::ProgramModule());
    return order;
}

bool LoadStringFromChain(UINT nID, std::string& out) {
    for (HINSTANCE h : platform::afx::ResourceChainModules())
        if (LoadFromModule(h, nID, out)) return true;
    return false;
}

void SetMessageBoxHook(MessageBoxHook hook) { g_messageBoxHook = hook; }

int ShowMessage(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    return g_messageBoxHook != nullptr ? g_messageBoxHook(lpszText, nType, nIDHelp) : 0;
}

}  // namespace platform::afx
