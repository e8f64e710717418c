// MessageBox: a real dialog the layer builds, with the icon, the text wrapped to
// a readable width and the buttons of the type, run in its own modal loop.
#include "draw.h"
#include "internal.h"
#include "trace.h"
#include "window.h"

#include <algorithm>
#include <vector>

namespace platform::user {

std::vector<MessageBoxInfo>& ActiveMessageBoxes()
{
    static auto* boxes = new std::vector<MessageBoxInfo>();
    return *boxes;
}

const char* ButtonName(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "";
    }
}

namespace {

struct ButtonSpec {
    int id;
    const char* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

LPCSTR IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return MAKEINTRESOURCE(32513);
    case MB_ICONQUESTION: return MAKEINTRESOURCE(32514);
    case MB_ICONEXCLAMATION: return MAKEINTRESOURCE(32515);
    case MB_ICONASTERISK: return MAKEINTRESOURCE(32516);
    default: return nullptr;
    }
}

INT_PTR CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        HWND button = GetDlgItem(hwnd, static_cast<int>(lParam));
        if (button)
            SetFocus(button);
        return FALSE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        UINT type = 0;
        for (auto& box : ActiveMessageBoxes())
            if (box.hwnd == hwnd)
                type = box.type;
        bool hasCancel = false;
        for (auto& b : ButtonsOf(type))
            hasCancel |= b.id == IDCANCEL;
        if (id == IDCANCEL && !hasCancel) {
            // Escape or the close box: only an OK box answers it, with OK.
            if ((type & MB_TYPEMASK) != MB_OK)
                return TRUE;
            id = IDOK;
        }
        if (id >= IDOK && id <= IDNO && (id == IDOK || GetDlgItem(hwnd, id)))
            EndDialog(hwnd, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

int WINAPI MessageBoxEx(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language)
{
    std::string body = text ? text : "";
    std::string title = caption ? caption : "Error";
    auto buttons = ButtonsOf(type);
    LPCSTR icon = IconOf(type);
    HFONT font = DefaultGuiFont();

    // Layout in pixels, as Windows 95 lays a message box out.
    Painter measure(nullptr);
    measure.SetFont(font);
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int margin = 12, iconSize = icon ? 32 : 0, gap = icon ? 12 : 0;
    const int buttonW = 75, buttonH = 23, buttonGap = 6;
    int maxText = std::max(120, static_cast<int>(screen.cx * 5 / 8) - 2 * margin - iconSize - gap);
    RECT textRect{0, 0, maxText, 0};
    int textH = measure.Text(textRect, body, kWordBreak | kCalcRect | kExpandTabs | kNoPrefix);
    int textW = 0;
    {
        // The widest wrapped line decides the width.
        size_t start = 0;
        while (start <= body.size()) {
            size_t end = body.find('\n', start);
            std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
            textW = std::max<int>(textW, std::min<int>(maxText, measure.Measure(line).cx));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    int buttonsW = static_cast<int>(buttons.size()) * buttonW + (static_cast<int>(buttons.size()) - 1) * buttonGap;
    int contentW = std::max(iconSize + gap + textW, buttonsW);
    int clientW = contentW + 2 * margin;
    int bodyH = std::max(iconSize, textH);
    int clientH = margin + bodyH + margin + buttonH + margin;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = WS_EX_DLGMODALFRAME | ((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
    RECT frame{0, 0, clientW, clientH};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int x = (screen.cx - width) / 2, y = (screen.cy - height) / 2;

    HWND ownerTop = owner && IsWindow(owner) ? owner : nullptr;
    if (ownerTop)
        while (GetWindowLong(ownerTop, GWL_STYLE) & WS_CHILD)
            ownerTop = GetParent(ownerTop);
    NextCreation().layerInternal = true;
    HWND box = CreateWindowEx(exStyle, "#32770", title.c_str(), style, x, y, width, height, ownerTop, nullptr,
                              nullptr, nullptr);
    if (!box)
        return 0;
    SendMessage(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (icon) {
        std::string name = "#" + std::to_string(reinterpret_cast<UINT_PTR>(icon));
        CreateWindowEx(WS_EX_NOPARENTNOTIFY, "Static", name.c_str(), WS_CHILD | WS_VISIBLE | SS_ICON, margin,
                       margin, 32, 32, box, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x14)), nullptr, nullptr);
    }
    int textTop = margin + (bodyH - textH) / 2;
    HWND label = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "Static", body.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                margin + iconSize + gap, textTop, textW + 1, textH, box,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0xFFFF)), nullptr, nullptr);
    SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    size_t defaultIndex = std::min<size_t>(((type & MB_DEFMASK) >> 8), buttons.size() - 1);
    int bx = (clientW - buttonsW) / 2, by = clientH - margin - buttonH;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD bstyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                       (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND b = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "Button", buttons[i].text, bstyle,
                                bx + static_cast<int>(i) * (buttonW + buttonGap), by, buttonW, buttonH, box,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(buttons[i].id)), nullptr, nullptr);
        SendMessage(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
    SendMessage(box, DM_SETDEFID, buttons[defaultIndex].id, 0);
    SetWindowLongPtr(box, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(&MessageBoxProc));
    ActiveMessageBoxes().push_back({box, title, body, type});
    SendMessage(box, WM_INITDIALOG, 0, buttons[defaultIndex].id);
    LayerBeep(type & MB_ICONMASK);
    INT_PTR result = RunModalDialog(box, ownerTop);
    auto& boxes = ActiveMessageBoxes();
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [&](const MessageBoxInfo& b) { return b.hwnd == box; }),
                boxes.end());
    if (result <= 0)
        result = hasCancel ? IDCANCEL : buttons[defaultIndex].id;
    TraceLine("message " + Quoted(title) + " " + Quoted(body) + " -> " + ButtonName(static_cast<int>(result)));
    return static_cast<int>(result);
}

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBoxEx(owner, text, caption, type, 0);
}
