// The framework's window classes and the window half of the resource chain.
#include <afxwin.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    // The name is made of the attributes alone, not the module's address, so
    // that it is the same in every run (traces and scripts name windows by it).
    char name[128];
    auto hex = [](const void* p) { return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)); };
    if (hCursor == NULL && hbrBackground == NULL && hIcon == NULL) {
        std::snprintf(name, sizeof name, "Afx:%x", nClassStyle);
    } else {
        std::snprintf(name, sizeof name, "Afx:%x:%llx:%llx:%llx", nClassStyle, hex(hCursor), hex(hbrBackground),
                      hex(hIcon));
    }
    // The names live as long as the program: classes keep pointing at them.
    static auto* names = new std::set<std::string>;
    const std::string& stored = *names->insert(name).first;

    WNDCLASS wc{};
    if (::GetClassInfo(hInstance, stored.c_str(), &wc)) return stored.c_str();
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = stored.c_str();
    if (!::RegisterClass(&wc)) AfxThrowResourceException();
    return stored.c_str();
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    // The resource handle, each library of the chain, the program: the first that has it.
    std::vector<HINSTANCE> modules = platform::afx::ResourceChainModules();
    for (HINSTANCE hModule : modules) {
        if (::FindResource(hModule, lpszName, lpszType) != NULL) return hModule;
    }
    // None has it: the resource handle, whose failure the caller reports.
    return modules.empty() ? AfxGetResourceHandle() : modules.front();
}
