// The caret: one per thread, owned by a window, shown when its hide count is zero.
// It is kept as state; the edit control draws it where it stands.
#include "internal.h"
#include "window.h"

#include <winuser.h>

namespace platform::user {

struct Caret {
    HWND owner = nullptr;
    int width = 0, height = 0;
    POINT pos{};
    int hidden = 1;  // a new caret starts hidden
};

Caret& TheCaret()
{
    thread_local Caret caret;
    return caret;
}

}  // namespace platform::user

using namespace platform::user;

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    if (!IsWindow(hwnd))
        return FALSE;
    Caret& c = TheCaret();
    c = Caret{hwnd, width ? width : GetSystemMetrics(SM_CXBORDER), height ? height : GetSystemMetrics(SM_CYBORDER), {}, 1};
    return TRUE;
}

BOOL WINAPI DestroyCaret()
{
    Caret& c = TheCaret();
    if (!c.owner)
        return FALSE;
    c = Caret{};
    return TRUE;
}

BOOL WINAPI ShowCaret(HWND hwnd)
{
    Caret& c = TheCaret();
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    if (c.hidden > 0)
        --c.hidden;
    return TRUE;
}

BOOL WINAPI HideCaret(HWND hwnd)
{
    Caret& c = TheCaret();
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    ++c.hidden;
    return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y)
{
    Caret& c = TheCaret();
    if (!c.owner)
        return FALSE;
    c.pos = {x, y};
    return TRUE;
}

