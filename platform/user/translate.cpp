// TranslateMessage: characters from key presses, with the shift state, as the
// US keyboard layout gives them.
#include "queue.h"

#include <user/screen.h>

#include <cctype>

using namespace platform::user;

namespace {

int CharOf(WPARAM vk, bool shift, bool ctrl)
{
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return static_cast<int>(vk - 'A' + 1);
        bool caps = GetKeyState(VK_CAPITAL) & 1;
        return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(std::tolower(static_cast<int>(vk)));
    }
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : static_cast<int>(vk);
    }
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return '.';
    default:
        if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
            return static_cast<int>('0' + (vk - VK_NUMPAD0));
        return 0;
    }
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    Queue& q = ThreadQueue();
    // A presenter's key brings the character of the host's keyboard layout.
    const MSG& k = q.lastKey;
    bool fromHost = q.lastKeyCharacter != platform::user::kLayerLayout && k.hwnd == msg->hwnd &&
                    k.message == msg->message && k.wParam == msg->wParam && k.lParam == msg->lParam &&
                    k.time == msg->time;
    int c = fromHost ? q.lastKeyCharacter : CharOf(msg->wParam, shift, ctrl);
    if (!c)
        return FALSE;
    UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character goes straight after its key, ahead of anything posted later.
    {
        std::lock_guard lock(q.mutex);
        q.posted.push_front(MSG{msg->hwnd, message, static_cast<WPARAM>(c), msg->lParam, msg->time, msg->pt});
    }
    return TRUE;
}
