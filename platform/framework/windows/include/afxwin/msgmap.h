// Command targets and message maps. A class's map is a table of entries, each
// naming a message (or a command and its control code) and holding a small
// thunk that cracks wParam and lParam into the handler's own parameters and
// calls it, so a handler with the wrong parameters does not compile. Maps
// chain to the base class's map: a lookup walks from the most derived class up.
#pragma once

#include <afxwin/platform_headers.h>
#include <windef.h>

class CCmdTarget;
class CCmdUI;

// Handlers are ordinary member functions; the word marks them for the reader.
#define afx_msg

// The framework's own message numbers.
// A control's notification sent back to the control itself: WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00
// The 16-bit colour message: every WM_CTLCOLOR* message of Win32 is looked up under it.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
// The kinds of colour message, as OnCtlColor is told them.
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif
// Sent to the main window and its descendants at idle time, to update their command states.
#define WM_IDLEUPDATECMDUI 0x0363

// Control codes of OnCmdMsg besides the controls' notifications.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// What a thunk is given: the message as the window received it, and for
// commands the command id and the routing's extra pointer (a CCmdUI* for
// update handlers).
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    void* pExtra;
};

using AFX_MSGTHUNK = LRESULT (*)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;             // the message; WM_COMMAND for commands; WM_REFLECT_BASE + m when reflected
    UINT nCode;                // the control code (low word) for WM_COMMAND, else 0
    UINT nID;                  // the first command or control id of the entry
    UINT nLastID;              // the last one (equal to nID but for ranges)
    const UINT* pnRegistered;  // for a registered message: where its number is kept; else null
    AFX_MSGTHUNK pfn;          // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler, when a caller only asks
// whether a target handles a command.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// The first entry for the message, code and id in the map or the maps it
// chains to; null when there is none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command: nCode is the control code, or MAKELONG(code, message)
    // for notifications other than WM_COMMAND. TRUE when a handler took it.
    // Classes that route further (to an owner, a document, the application)
    // override this and call the base first.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Calls the entry of this object's map for a window or thread message;
    // FALSE when the map has none.
    BOOL DispatchMapMessage(UINT nLookup, const AFX_MSGCALL& call, LRESULT* pResult);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---------------------------------------------------------------------------
// Declaring and defining a map.

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr, nullptr} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

// One entry whose thunk runs the statements given, with pThis the object as
// the map's class and call the message.
#define AFX_MSG_ENTRY(msg, code, id, lastId, registered, ...) \
    {(msg), (code), (id), (lastId), (registered), \
     [](CCmdTarget* pTarget_, const AFX_MSGCALL& call) -> LRESULT { \
         ThisClass* pThis = static_cast<ThisClass*>(pTarget_); \
         (void)pThis; (void)call; \
         __VA_ARGS__ \
     }},

// A window message whose handler returns nothing.
#define AFX_MSG_VOID(msg, ...) AFX_MSG_ENTRY(msg, 0, 0, 0, nullptr, __VA_ARGS__; return 0;)

// The parameter cracks callers rely on.
#define AFX_LPARAM_HWND (reinterpret_cast<HWND>(call.lParam))
#define AFX_WPARAM_HWND (reinterpret_cast<HWND>(call.wParam))
#define AFX_POINT (CPoint(static_cast<int>(static_cast<SHORT>(LOWORD(call.lParam))), \
                          static_cast<int>(static_cast<SHORT>(HIWORD(call.lParam)))))

// ---------------------------------------------------------------------------
// Window messages.

#define ON_WM_CREATE() \
    AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0, nullptr, \
        return static_cast<LRESULT>(pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)));)
#define ON_WM_DESTROY() AFX_MSG_VOID(WM_DESTROY, pThis->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_VOID(WM_NCDESTROY, pThis->OnNcDestroy())
#define ON_WM_PAINT() AFX_MSG_VOID(WM_PAINT, pThis->OnPaint())
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, nullptr, \
        return static_cast<LRESULT>(pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))));)
#define ON_WM_SIZE() \
    AFX_MSG_VOID(WM_SIZE, pThis->OnSize(static_cast<UINT>(call.wParam), \
        static_cast<int>(static_cast<SHORT>(LOWORD(call.lParam))), static_cast<int>(static_cast<SHORT>(HIWORD(call.lParam)))))
#define ON_WM_MOVE() \
    AFX_MSG_VOID(WM_MOVE, pThis->OnMove(static_cast<int>(static_cast<SHORT>(LOWORD(call.lParam))), \
        static_cast<int>(static_cast<SHORT>(HIWORD(call.lParam)))))
#define ON_WM_CLOSE() AFX_MSG_VOID(WM_CLOSE, pThis->OnClose())
#define ON_WM_DROPFILES() AFX_MSG_VOID(WM_DROPFILES, pThis->OnDropFiles(reinterpret_cast<HDROP>(call.wParam)))
#define ON_WM_TIMER() AFX_MSG_VOID(WM_TIMER, pThis->OnTimer(static_cast<UINT>(call.wParam)))
#define ON_WM_SHOWWINDOW() \
    AFX_MSG_VOID(WM_SHOWWINDOW, pThis->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
#define ON_WM_CTLCOLOR() \
    AFX_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0, nullptr, \
        return reinterpret_cast<LRESULT>(pThis->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), \
            CWnd::FromHandle(AFX_LPARAM_HWND), AfxCtlColorType(call.message)));)
#define ON_WM_DRAWITEM() \
    AFX_MSG_VOID(WM_DRAWITEM, pThis->OnDrawItem(static_cast<int>(call.wParam), \
        reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)))
#define ON_WM_MEASUREITEM() \
    AFX_MSG_VOID(WM_MEASUREITEM, pThis->OnMeasureItem(static_cast<int>(call.wParam), \
        reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)))
#define ON_WM_COMPAREITEM() \
    AFX_MSG_ENTRY(WM_COMPAREITEM, 0, 0, 0, nullptr, \
        return static_cast<LRESULT>(pThis->OnCompareItem(static_cast<int>(call.wParam), \
            reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam)));)
#define ON_WM_DELETEITEM() \
    AFX_MSG_VOID(WM_DELETEITEM, pThis->OnDeleteItem(static_cast<int>(call.wParam), \
        reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam)))
#define AFX_MOUSE_ENTRY(msg, fn) AFX_MSG_VOID(msg, pThis->fn(static_cast<UINT>(call.wParam), AFX_POINT))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_NCHITTEST() \
    AFX_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, nullptr, return static_cast<LRESULT>(pThis->OnNcHitTest(AFX_POINT));)
#define ON_WM_GETDLGCODE() \
    AFX_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, nullptr, return static_cast<LRESULT>(pThis->OnGetDlgCode());)
#define ON_WM_ENABLE() AFX_MSG_VOID(WM_ENABLE, pThis->OnEnable(static_cast<BOOL>(call.wParam)))
#define AFX_KEY_ENTRY(msg, fn) \
    AFX_MSG_VOID(msg, pThis->fn(static_cast<UINT>(call.wParam), static_cast<UINT>(LOWORD(call.lParam)), \
        static_cast<UINT>(HIWORD(call.lParam))))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SETFOCUS() AFX_MSG_VOID(WM_SETFOCUS, pThis->OnSetFocus(CWnd::FromHandle(AFX_WPARAM_HWND)))
#define ON_WM_KILLFOCUS() AFX_MSG_VOID(WM_KILLFOCUS, pThis->OnKillFocus(CWnd::FromHandle(AFX_WPARAM_HWND)))
#define ON_WM_ACTIVATE() \
    AFX_MSG_VOID(WM_ACTIVATE, pThis->OnActivate(static_cast<UINT>(LOWORD(call.wParam)), \
        CWnd::FromHandle(AFX_LPARAM_HWND), static_cast<BOOL>(HIWORD(call.wParam))))
#define ON_WM_ACTIVATEAPP() \
    AFX_MSG_VOID(WM_ACTIVATEAPP, pThis->OnActivateApp(static_cast<BOOL>(call.wParam), AfxThreadArg{call.lParam}))
#define ON_WM_QUERYNEWPALETTE() \
    AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, 0, 0, 0, nullptr, return static_cast<LRESULT>(pThis->OnQueryNewPalette());)
#define ON_WM_PALETTECHANGED() \
    AFX_MSG_VOID(WM_PALETTECHANGED, pThis->OnPaletteChanged(CWnd::FromHandle(AFX_WPARAM_HWND)))
#define ON_WM_SYSCOMMAND() AFX_MSG_VOID(WM_SYSCOMMAND, pThis->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
#define AFX_SCROLL_ENTRY(msg, fn) \
    AFX_MSG_VOID(msg, pThis->fn(static_cast<UINT>(LOWORD(call.wParam)), \
        static_cast<UINT>(static_cast<SHORT>(HIWORD(call.wParam))), \
        static_cast<CScrollBar*>(CWnd::FromHandle(AFX_LPARAM_HWND))))
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_INITMENUPOPUP() \
    AFX_MSG_VOID(WM_INITMENUPOPUP, pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), \
        static_cast<UINT>(LOWORD(call.lParam)), static_cast<BOOL>(HIWORD(call.lParam))))
#define ON_WM_GETMINMAXINFO() \
    AFX_MSG_VOID(WM_GETMINMAXINFO, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)))
#define ON_WM_SETCURSOR() \
    AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0, nullptr, \
        return static_cast<LRESULT>(pThis->OnSetCursor(CWnd::FromHandle(AFX_WPARAM_HWND), \
            static_cast<UINT>(LOWORD(call.lParam)), static_cast<UINT>(HIWORD(call.lParam))));)

// Any message, with the handler's result as the message's result.
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, 0, nullptr, return pThis->memberFxn(call.wParam, call.lParam);)
// A message whose number was registered at run time and is kept in a variable.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    AFX_MSG_ENTRY(0, 0, 0, 0, &(nMessageVariable), return pThis->memberFxn(call.wParam, call.lParam);)
// A message posted to the thread itself (no window), handled by a thread or application.
#define ON_THREAD_MESSAGE(message, memberFxn) \
    AFX_MSG_VOID(message, pThis->memberFxn(call.wParam, call.lParam))
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    AFX_MSG_ENTRY(0, 0, 0, 0, &(nMessageVariable), pThis->memberFxn(call.wParam, call.lParam); return 0;)

// ---------------------------------------------------------------------------
// Commands and control notifications.

#define ON_COMMAND(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
        pThis->memberFxn(); return TRUE;)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
        pThis->memberFxn(call.nID); return TRUE;)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
        pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
        pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
        pThis->memberFxn(); return TRUE;)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), \
        nullptr, pThis->memberFxn(call.nID); return TRUE;)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)

// WM_NOTIFY from control id: the handler gets the header and sets the result.
// The routing's extra pointer of a notification.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    AFX_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra); \
        pThis->memberFxn(pNotify->pNMHDR, pNotify->pResult); return TRUE;)

// ---------------------------------------------------------------------------
// Notifications reflected to the control that sent them.

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, nullptr, \
        pThis->memberFxn(); return TRUE;)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0, nullptr, \
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra); \
        pThis->memberFxn(pNotify->pNMHDR, pNotify->pResult); return TRUE;)
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_LBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(LBN_SELCHANGE, memberFxn)
#define ON_LBN_DBLCLK_REFLECT(memberFxn) ON_CONTROL_REFLECT(LBN_DBLCLK, memberFxn)
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr, \
        return reinterpret_cast<LRESULT>(pThis->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), \
            AfxCtlColorType(call.message)));)
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_MSG_VOID(WM_REFLECT_BASE + WM_DRAWITEM, pThis->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)))
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_MSG_VOID(WM_REFLECT_BASE + WM_MEASUREITEM, pThis->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)))
#define ON_WM_HSCROLL_REFLECT() \
    AFX_MSG_VOID(WM_REFLECT_BASE + WM_HSCROLL, pThis->HScroll(static_cast<UINT>(LOWORD(call.wParam)), \
        static_cast<UINT>(static_cast<SHORT>(HIWORD(call.wParam)))))
#define ON_WM_VSCROLL_REFLECT() \
    AFX_MSG_VOID(WM_REFLECT_BASE + WM_VSCROLL, pThis->VScroll(static_cast<UINT>(LOWORD(call.wParam)), \
        static_cast<UINT>(static_cast<SHORT>(HIWORD(call.wParam)))))

// The CTLCOLOR_* kind of a colour message (CTLCOLOR_MSGBOX .. CTLCOLOR_STATIC).
UINT AfxCtlColorType(UINT message);

// The second parameter of WM_ACTIVATEAPP: a thread id in Win32, a task handle in
// the 16-bit framework's signature; handlers of either form take it.
struct AfxThreadArg {
    LPARAM value;
    operator DWORD() const { return static_cast<DWORD>(value); }
    operator HTASK() const { return reinterpret_cast<HTASK>(value); }
};
