// The shell's link object: a shortcut file's target, arguments, directory,
// description, icon, hot key and show command, saved through IPersistFile.
// Paths and texts are in the machine's ANSI code page.
#pragma once

#include <objbase.h>
#include <winbase.h>

// SetHotkey's word: the virtual key in the low byte, these in the high byte.
#define HOTKEYF_SHIFT 0x01
#define HOTKEYF_CONTROL 0x02
#define HOTKEYF_ALT 0x04
#define HOTKEYF_EXT 0x08

#define SLGP_SHORTPATH 0x1
#define SLGP_UNCPRIORITY 0x2
#define SLGP_RAWPATH 0x4

struct IShellLinkA : IUnknown {
    virtual HRESULT GetPath(LPSTR file, int size, WIN32_FIND_DATAA* data, DWORD flags) = 0;
    virtual HRESULT GetDescription(LPSTR name, int size) = 0;
    virtual HRESULT SetDescription(LPCSTR name) = 0;
    virtual HRESULT GetWorkingDirectory(LPSTR dir, int size) = 0;
    virtual HRESULT SetWorkingDirectory(LPCSTR dir) = 0;
    virtual HRESULT GetArguments(LPSTR args, int size) = 0;
    virtual HRESULT SetArguments(LPCSTR args) = 0;
    virtual HRESULT GetHotkey(WORD* hotkey) = 0;
    virtual HRESULT SetHotkey(WORD hotkey) = 0;
    virtual HRESULT GetShowCmd(int* showCmd) = 0;
    virtual HRESULT SetShowCmd(int showCmd) = 0;
    virtual HRESULT GetIconLocation(LPSTR iconPath, int size, int* icon) = 0;
    virtual HRESULT SetIconLocation(LPCSTR iconPath, int icon) = 0;
    virtual HRESULT SetRelativePath(LPCSTR pathRel, DWORD reserved) = 0;
    virtual HRESULT Resolve(HWND hwnd, DWORD flags) = 0;
    virtual HRESULT SetPath(LPCSTR file) = 0;

protected:
    ~IShellLinkA() = default;
};
typedef IShellLinkA IShellLink;
typedef IShellLinkA* LPSHELLLINK;

extern const CLSID CLSID_ShellLink;
extern const IID IID_IShellLinkA;
#define IID_IShellLink IID_IShellLinkA
