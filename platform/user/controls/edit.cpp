// The edit class: single-line and multi-line text with selection, scrolling,
// one level of undo and the EM_ messages; multi-line edits without a horizontal
// scroll wrap their lines at word boundaries.
#include "control.h"

#include <algorithm>
#include <cstring>

namespace platform::user {

namespace {

struct Line {
    size_t start = 0;
    size_t length = 0;  // without the line break
};

struct EditState : CommonState {
    std::string text;
    size_t anchor = 0, caret = 0;  // the selection runs from anchor to caret
    size_t limit = 30000;          // the most characters the user may type
    bool modified = false;         // EM_GETMODIFY's flag
    std::string undoText;          // the text as it was before the change EM_UNDO takes back
    size_t undoAnchor = 0, undoCaret = 0;
    bool canUndo = false;
    bool typing = false;       // the undo snapshot covers the run of typing going on
    size_t firstChar = 0;      // single line: the first visible character
    size_t firstLine = 0;      // multi-line: the first visible line
    int xScroll = 0;           // multi-line without wrapping: pixels scrolled to the left
    char passwordChar = '*';
    std::vector<int> tabStops;  // in dialog units; empty for the standard stops
    std::vector<Line> lines;    // the text's lines as shown, wrapped or not
    bool tracking = false;      // the mouse went down on the edit and is held
    bool swallowChar = false;   // the WM_CHAR of a key the edit already acted on

    // The lines wrap and measure by the font.
    void FontChanged(Window* w) override;
};

bool Multi(Window* w) { return (w->style & ES_MULTILINE) != 0; }
bool Wraps(Window* w) { return Multi(w) && !(w->style & (ES_AUTOHSCROLL | WS_HSCROLL)); }

RECT FormatRect(Window* w)
{
    return RECT{2, 1, std::max<LONG>(2, w->ClientWidth() - 2), std::max<LONG>(1, w->ClientHeight() - 1)};
}

std::string Shown(Window* w, EditState* s, std::string_view text)
{
    if (w->style & ES_PASSWORD && !Multi(w))
        return std::string(text.size(), s->passwordChar ? s->passwordChar : '*');
    return std::string(text);
}

// The average character width of the font, as dialog units count it.
int AverageCharWidth(EditState* s)
{
    Painter p(nullptr);
    p.SetFont(s->font);
    const int letters = p.Measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
    return std::max(1, (letters / 26 + 1) / 2);
}

// The first tab stop right of x. EM_SETTABSTOPS gives dialog units, four to
// an average character: none means every 32, one value repeats, a list is
// followed by the default stops.
int NextTabStop(EditState* s, int x, int average)
{
    auto pixels = [&](int units) { return std::max(1, units * average / 4); };
    if (s->tabStops.size() > 1) {
        for (int stop : s->tabStops)
            if (pixels(stop) > x)
                return pixels(stop);
    }
    const int every = pixels(s->tabStops.size() == 1 ? s->tabStops[0] : 32);
    return (x / every + 1) * every;
}

int Width(Window* w, EditState* s, std::string_view text)
{
    Painter p(nullptr);
    p.SetFont(s->font);
    const std::string shown = Shown(w, s, text);
    if (shown.find('\t') == std::string::npos)
        return p.Measure(shown).cx;
    const int average = AverageCharWidth(s);
    int x = 0;
    for (size_t start = 0;;) {
        const size_t tab = shown.find('\t', start);
        x += p.Measure(std::string_view(shown).substr(start, tab == std::string::npos ? std::string::npos : tab - start)).cx;
        if (tab == std::string::npos)
            return x;
        x = NextTabStop(s, x, average);
        start = tab + 1;
    }
}

int LineHeight(EditState* s)
{
    Painter p(nullptr);
    p.SetFont(s->font);
    return std::max(1, p.LineHeight());
}

void Layout(Window* w, EditState* s)
{
    s->lines.clear();
    const std::string& t = s->text;
    if (!Multi(w)) {
        s->lines.push_back({0, t.size()});
        return;
    }
    int width = FormatRect(w).right - FormatRect(w).left;
    size_t pos = 0;
    for (;;) {
        size_t end = t.find("\r\n", pos);
        size_t hardEnd = end == std::string::npos ? t.size() : end;
        if (!Wraps(w)) {
            s->lines.push_back({pos, hardEnd - pos});
        } else {
            // Greedy wrapping: as many words as fit; a word longer than the line is cut.
            size_t lineStart = pos;
            while (true) {
                if (lineStart >= hardEnd) {
                    s->lines.push_back({lineStart, 0});
                    break;
                }
                size_t fit = lineStart;
                size_t lastBreak = std::string::npos;
                while (fit < hardEnd && Width(w, s, std::string_view(t).substr(lineStart, fit - lineStart + 1)) <= width) {
                    if (t[fit] == ' ' || t[fit] == '\t')
                        lastBreak = fit;
                    ++fit;
                }
                if (fit >= hardEnd) {
                    s->lines.push_back({lineStart, hardEnd - lineStart});
                    break;
                }
                size_t next;
                if (lastBreak != std::string::npos && lastBreak >= lineStart) {
                    next = lastBreak + 1;
                    while (next < hardEnd && t[next] == ' ')
                        ++next;
                    s->lines.push_back({lineStart, lastBreak - lineStart});
                } else {
                    next = std::max(fit, lineStart + 1);
                    s->lines.push_back({lineStart, next - lineStart});
                }
                lineStart = next;
                if (lineStart >= hardEnd)
                    break;
            }
        }
        if (end == std::string::npos)
            break;
        pos = end + 2;
    }
    if (s->lines.empty())
        s->lines.push_back({0, 0});
}

size_t LineOf(EditState* s, size_t pos)
{
    for (size_t i = s->lines.size(); i-- > 0;)
        if (s->lines[i].start <= pos)
            return i;
    return 0;
}

int VisibleLines(Window* w, EditState* s)
{
    RECT f = FormatRect(w);
    return std::max(1, static_cast<int>((f.bottom - f.top) / LineHeight(s)));
}

POINT PosOf(Window* w, EditState* s, size_t pos)
{
    RECT f = FormatRect(w);
    if (!Multi(w)) {
        int x = pos >= s->firstChar ? Width(w, s, std::string_view(s->text).substr(s->firstChar, pos - s->firstChar))
                                    : -Width(w, s, std::string_view(s->text).substr(pos, s->firstChar - pos));
        return {f.left + x, f.top};
    }
    size_t line = LineOf(s, pos);
    const Line& l = s->lines[line];
    int x = Width(w, s, std::string_view(s->text).substr(l.start, std::min(pos, l.start + l.length) - l.start));
    int y = (static_cast<int>(line) - static_cast<int>(s->firstLine)) * LineHeight(s);
    return {f.left + x - s->xScroll, f.top + y};
}

size_t CharAt(Window* w, EditState* s, POINT p)
{
    RECT f = FormatRect(w);
    size_t line = 0;
    size_t start = 0, length = s->text.size();
    if (Multi(w)) {
        int row = (p.y - f.top) / LineHeight(s);
        long l = static_cast<long>(s->firstLine) + std::max(row, p.y < f.top ? -1 : 0);
        line = static_cast<size_t>(std::clamp<long>(l, 0, static_cast<long>(s->lines.size()) - 1));
        start = s->lines[line].start;
        length = s->lines[line].length;
    } else {
        start = s->firstChar;
        length = s->text.size() - s->firstChar;
        if (p.x < f.left)
            return s->firstChar > 0 ? s->firstChar - 1 : 0;
    }
    int x = p.x - f.left + (Multi(w) ? s->xScroll : 0);
    for (size_t i = 0; i < length; ++i) {
        int a = Width(w, s, std::string_view(s->text).substr(start, i));
        int b = Width(w, s, std::string_view(s->text).substr(start, i + 1));
        if (x < (a + b) / 2)
            return start + i;
    }
    return start + length;
}

void ScrollToCaret(Window* w, EditState* s)
{
    if (!Multi(w)) {
        RECT f = FormatRect(w);
        int width = f.right - f.left;
        if (s->caret < s->firstChar)
            s->firstChar = s->caret;
        while (s->firstChar < s->caret &&
               Width(w, s, std::string_view(s->text).substr(s->firstChar, s->caret - s->firstChar)) > width - 1)
            ++s->firstChar;
        return;
    }
    size_t line = LineOf(s, s->caret);
    size_t visible = static_cast<size_t>(VisibleLines(w, s));
    if (line < s->firstLine)
        s->firstLine = line;
    else if (line >= s->firstLine + visible)
        s->firstLine = line - visible + 1;
    if (!Wraps(w)) {
        // Long lines scroll sideways to keep the caret in view, by a third of
        // the width at a time, as the edit control jumps.
        RECT f = FormatRect(w);
        const int width = std::max<int>(1, f.right - f.left);
        const Line& l = s->lines[line];
        const int x = Width(w, s, std::string_view(s->text).substr(l.start, s->caret - l.start));
        if (x < s->xScroll)
            s->xScroll = std::max(0, x - width / 3);
        else if (x > s->xScroll + width - 1)
            s->xScroll = x - width + width / 3;
        if (w->style & WS_HSCROLL) {
            SetScrollRange(w->hwnd, SB_HORZ, 0, std::max(s->xScroll, width), FALSE);
            SetScrollPos(w->hwnd, SB_HORZ, s->xScroll, TRUE);
        }
    }
    if (w->style & WS_VSCROLL) {
        int maxLine = std::max<int>(0, static_cast<int>(s->lines.size()) - 1);
        SetScrollRange(w->hwnd, SB_VERT, 0, maxLine, FALSE);
        SetScrollPos(w->hwnd, SB_VERT, static_cast<int>(s->firstLine), TRUE);
    }
}

void PlaceCaret(Window* w, EditState* s)
{
    if (GetFocus() != w->hwnd)
        return;
    POINT p = PosOf(w, s, s->caret);
    SetCaretPos(p.x, p.y);
}

void Changed(Window* w, EditState* s, bool notify)
{
    Layout(w, s);
    ScrollToCaret(w, s);
    PlaceCaret(w, s);
    InvalidateRect(w->hwnd, nullptr, TRUE);
}

size_t SelStart(EditState* s) { return std::min(s->anchor, s->caret); }
size_t SelEnd(EditState* s) { return std::max(s->anchor, s->caret); }

void SaveUndo(EditState* s)
{
    s->undoText = s->text;
    s->undoAnchor = s->anchor;
    s->undoCaret = s->caret;
    s->canUndo = true;
}

// The one way text changes: the selection is replaced, within the limit.
bool Replace(HWND hwnd, Window* w, EditState* s, std::string insert, bool canUndo, bool typed)
{
    if (!Multi(w)) {
        size_t nl = insert.find_first_of("\r\n");
        if (nl != std::string::npos)
            insert.resize(nl);
    }
    if (w->style & ES_UPPERCASE)
        for (char& c : insert)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (w->style & ES_LOWERCASE)
        for (char& c : insert)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t start = SelStart(s), end = SelEnd(s);
    size_t remaining = s->text.size() - (end - start);
    bool truncated = false;
    if (remaining + insert.size() > s->limit) {
        insert.resize(s->limit > remaining ? s->limit - remaining : 0);
        truncated = true;
    }
    if (!Multi(w) && !(w->style & ES_AUTOHSCROLL)) {
        // Without horizontal scrolling a single line takes only what fits.
        RECT f = FormatRect(w);
        std::string rest = s->text.substr(0, start) + s->text.substr(end);
        while (!insert.empty()) {
            std::string next = rest;
            next.insert(start, insert);
            if (Width(w, s, next) <= f.right - f.left)
                break;
            insert.pop_back();
            truncated = true;
        }
    }
    if (insert.empty() && start == end) {
        if (truncated)
            Notify(hwnd, EN_MAXTEXT);
        return false;
    }
    if (canUndo && !(typed && s->typing))
        SaveUndo(s);
    s->typing = typed;
    s->text.replace(start, end - start, insert);
    s->anchor = s->caret = start + insert.size();
    s->modified = true;
    Notify(hwnd, EN_UPDATE);
    if (!IsWindow(hwnd))
        return true;
    Changed(w, s, true);
    Notify(hwnd, EN_CHANGE);
    if (truncated && IsWindow(hwnd))
        Notify(hwnd, EN_MAXTEXT);
    return true;
}

void Select(Window* w, EditState* s, size_t anchor, size_t caret)
{
    s->anchor = std::min(anchor, s->text.size());
    s->caret = std::min(caret, s->text.size());
    // Never between the two characters of a line break.
    auto fix = [&](size_t& p) {
        if (p > 0 && p < s->text.size() && s->text[p - 1] == '\r' && s->text[p] == '\n')
            --p;
    };
    fix(s->anchor);
    fix(s->caret);
    s->typing = false;
    ScrollToCaret(w, s);
    PlaceCaret(w, s);
    InvalidateRect(w->hwnd, nullptr, FALSE);
}

size_t Prev(EditState* s, size_t p)
{
    if (p == 0)
        return 0;
    if (p >= 2 && s->text[p - 2] == '\r' && s->text[p - 1] == '\n')
        return p - 2;
    return p - 1;
}

size_t Next(EditState* s, size_t p)
{
    if (p >= s->text.size())
        return s->text.size();
    if (s->text[p] == '\r' && p + 1 < s->text.size() && s->text[p + 1] == '\n')
        return p + 2;
    return p + 1;
}

bool WordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

size_t WordLeft(EditState* s, size_t p)
{
    while (p > 0 && !WordChar(s->text[p - 1]))
        --p;
    while (p > 0 && WordChar(s->text[p - 1]))
        --p;
    return p;
}

size_t WordRight(EditState* s, size_t p)
{
    while (p < s->text.size() && WordChar(s->text[p]))
        ++p;
    while (p < s->text.size() && !WordChar(s->text[p]))
        ++p;
    return p;
}

void Copy(HWND hwnd, Window* w, EditState* s)
{
    if ((w->style & ES_PASSWORD) || SelStart(s) == SelEnd(s))
        return;
    SetClipboardText(hwnd, s->text.substr(SelStart(s), SelEnd(s) - SelStart(s)));
}

void Paste(HWND hwnd, Window* w, EditState* s)
{
    if (w->style & ES_READONLY)
        return;
    std::string text;
    if (GetClipboardText(hwnd, &text))
        Replace(hwnd, w, s, text, true, false);
}

void Undo(HWND hwnd, Window* w, EditState* s)
{
    if (!s->canUndo || (w->style & ES_READONLY))
        return;
    std::swap(s->text, s->undoText);
    std::swap(s->anchor, s->undoAnchor);
    std::swap(s->caret, s->undoCaret);
    s->typing = false;
    s->modified = true;
    Notify(hwnd, EN_UPDATE);
    if (!IsWindow(hwnd))
        return;
    Changed(w, s, true);
    Notify(hwnd, EN_CHANGE);
}

bool InDialog(Window* w) { return DialogAncestor(w) != nullptr; }

void KeyDown(HWND hwnd, Window* w, EditState* s, WPARAM vk)
{
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    auto move = [&](size_t to) { Select(w, s, shift ? s->anchor : to, to); };
    switch (vk) {
    case VK_LEFT: move(ctrl ? WordLeft(s, s->caret) : Prev(s, s->caret)); break;
    case VK_RIGHT: move(ctrl ? WordRight(s, s->caret) : Next(s, s->caret)); break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!Multi(w)) {
            move(vk == VK_UP ? Prev(s, s->caret) : vk == VK_DOWN ? Next(s, s->caret) : s->caret);
            break;
        }
        long line = static_cast<long>(LineOf(s, s->caret));
        long step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines(w, s);
        long target = std::clamp<long>(line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step), 0,
                                       static_cast<long>(s->lines.size()) - 1);
        POINT p = PosOf(w, s, s->caret);
        int y = FormatRect(w).top + static_cast<int>(target - static_cast<long>(s->firstLine)) * LineHeight(s);
        move(CharAt(w, s, {p.x, y}));
        break;
    }
    case VK_HOME:
        move(ctrl || !Multi(w) ? 0 : s->lines[LineOf(s, s->caret)].start);
        break;
    case VK_END: {
        if (ctrl || !Multi(w)) {
            move(s->text.size());
        } else {
            const Line& l = s->lines[LineOf(s, s->caret)];
            move(l.start + l.length);
        }
        break;
    }
    case VK_DELETE:
        if (w->style & ES_READONLY)
            break;
        if (shift) {
            Copy(hwnd, w, s);
            Replace(hwnd, w, s, "", true, false);
            break;
        }
        if (SelStart(s) == SelEnd(s)) {
            if (s->caret >= s->text.size())
                break;
            s->anchor = Next(s, s->caret);
        }
        Replace(hwnd, w, s, "", true, false);
        break;
    case VK_INSERT:
        if (shift)
            Paste(hwnd, w, s);
        else if (ctrl)
            Copy(hwnd, w, s);
        break;
    case VK_RETURN:
        if (Multi(w) && !(w->style & ES_WANTRETURN) && InDialog(w)) {
            // Enter in a dialog is the default button's, unless the edit wants it.
            Window* dialog = DialogAncestor(w);
            LRESULT def = SendMessage(dialog->hwnd, DM_GETDEFID, 0, 0);
            int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            HWND button = GetDlgItem(dialog->hwnd, id);
            s->swallowChar = true;
            if (!button || IsWindowEnabled(button))
                SendMessage(dialog->hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        }
        break;
    case VK_ESCAPE:
        if (Multi(w) && InDialog(w)) {
            s->swallowChar = true;
            PostMessage(DialogAncestor(w)->hwnd, WM_CLOSE, 0, 0);
        }
        break;
    case VK_TAB:
        if (Multi(w) && InDialog(w)) {
            s->swallowChar = true;
            SendMessage(DialogAncestor(w)->hwnd, WM_NEXTDLGCTL, shift, 0);
        }
        break;
    default:
        break;
    }
}

void Char(HWND hwnd, Window* w, EditState* s, WPARAM c)
{
    if (s->swallowChar) {
        s->swallowChar = false;
        if (c == '\r' || c == 0x1B || c == '\t')
            return;
    }
    bool readOnly = (w->style & ES_READONLY) != 0;
    switch (c) {
    case 0x03: Copy(hwnd, w, s); return;
    case 0x16: Paste(hwnd, w, s); return;
    case 0x18:
        if (!readOnly) {
            Copy(hwnd, w, s);
            Replace(hwnd, w, s, "", true, false);
        }
        return;
    case 0x1A: Undo(hwnd, w, s); return;
    case 0x01: Select(w, s, 0, s->text.size()); return;
    case '\b':
        if (readOnly)
            return;
        if (SelStart(s) == SelEnd(s)) {
            if (s->caret == 0)
                return;
            s->anchor = Prev(s, s->caret);
        }
        Replace(hwnd, w, s, "", true, true);
        return;
    case '\r':
        if (Multi(w) && !readOnly && (!InDialog(w) || (w->style & ES_WANTRETURN)))
            Replace(hwnd, w, s, "\r\n", true, true);
        return;
    case '\t':
        if (Multi(w) && !readOnly && !InDialog(w))
            Replace(hwnd, w, s, "\t", true, true);
        return;
    default:
        break;
    }
    if (c < 0x20 || readOnly)
        return;
    if ((w->style & ES_NUMBER) && (c < '0' || c > '9')) {
        MessageBeep(0);
        return;
    }
    Replace(hwnd, w, s, std::string(1, static_cast<char>(c)), true, true);
}

void Paint(HWND hwnd, Window* w, EditState* s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    bool readOnly = (w->style & ES_READONLY) || !w->Enabled();
    HBRUSH brush = ParentColors(hwnd, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    {
        Painter p(dc);
        p.SetFont(s->font);
        RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
        p.FillBrush(client, brush);
        RECT f = FormatRect(w);
        int h = LineHeight(s);
        bool showSel = GetFocus() == hwnd || (w->style & ES_NOHIDESEL);
        size_t selA = SelStart(s), selB = SelEnd(s);
        size_t firstLine = Multi(w) ? s->firstLine : 0;
        size_t lastLine = Multi(w) ? std::min(s->lines.size(), firstLine + static_cast<size_t>(VisibleLines(w, s)) + 1)
                                   : 1;
        for (size_t i = firstLine; i < lastLine; ++i) {
            const Line& l = s->lines[i];
            size_t from = Multi(w) ? l.start : s->firstChar;
            size_t to = l.start + l.length;
            int y = f.top + static_cast<int>(i - firstLine) * h;
            std::string shown = Shown(w, s, std::string_view(s->text).substr(from, to - from));
            if (Multi(w)) {
                // Pieces between tabs, each at its place; selected pieces and
                // the gaps of selected tabs on the highlight.
                auto xOf = [&](size_t pos) {
                    return f.left - s->xScroll + Width(w, s, std::string_view(s->text).substr(from, pos - from));
                };
                const bool selecting = showSel && selA != selB && selB > from && selA < to;
                for (size_t pos = from; pos < to;) {
                    const size_t tab = std::min(s->text.find('\t', pos), to);
                    const size_t selFrom = selecting ? std::clamp(selA, pos, tab) : tab;
                    const size_t selTo = selecting ? std::clamp(selB, pos, tab) : tab;
                    auto piece = [&](size_t a, size_t b, bool selected) {
                        if (a >= b)
                            return;
                        const std::string text = Shown(w, s, std::string_view(s->text).substr(a, b - a));
                        RECT r{xOf(a), y, std::min<LONG>(xOf(b), f.right), y + h};
                        if (selected)
                            p.Text(r, text, kLeft | kSingleLine | kNoPrefix, kHighlightText, true, kHighlight);
                        else if (!w->Enabled())
                            p.Text(r, text, kLeft | kSingleLine | kNoPrefix, kGrayText);
                        else
                            p.Text(r, text, kLeft | kSingleLine | kNoPrefix);
                    };
                    piece(pos, selFrom, false);
                    piece(selFrom, selTo, true);
                    piece(selTo, tab, false);
                    if (tab < to && selecting && tab >= selA && tab < selB)
                        p.Fill(RECT{xOf(tab), y, std::min<LONG>(xOf(tab + 1), f.right), y + h}, kHighlight);
                    pos = tab + 1;
                }
                continue;
            }
            RECT row{f.left, y, f.right, y + h};
            UINT flags = kLeft | kSingleLine | kNoPrefix | kExpandTabs;
            if (!Multi(w) && (w->style & ES_CENTER))
                flags = (flags & ~kLeft) | kCenter;
            if (!Multi(w) && (w->style & ES_RIGHT))
                flags = (flags & ~kLeft) | kRight;
            if (!w->Enabled())
                p.Text(row, shown, flags, kGrayText);
            else
                p.Text(row, shown, flags);
            if (showSel && selA != selB && selB > from && selA < to) {
                size_t a = std::max(selA, from), b = std::min(selB, to);
                int xa = f.left + Width(w, s, std::string_view(s->text).substr(from, a - from));
                std::string part = Shown(w, s, std::string_view(s->text).substr(a, b - a));
                int xb = xa + p.Measure(part).cx;
                RECT sel{xa, y, std::min<LONG>(xb, f.right), y + h};
                p.Text(sel, part, kLeft | kSingleLine | kNoPrefix | kExpandTabs, kHighlightText, true, kHighlight);
            }
        }
        if (GetFocus() == hwnd && selA == selB) {
            POINT c = PosOf(w, s, s->caret);
            p.Line(c.x, c.y, c.x, c.y + h, kWindowText);
        }
    }
    EndPaint(hwnd, &ps);
}

size_t LineIndex(EditState* s, WPARAM line)
{
    long l = static_cast<long>(static_cast<int>(line));
    if (l < 0)
        return s->lines[LineOf(s, s->caret)].start;
    if (static_cast<size_t>(l) >= s->lines.size())
        return static_cast<size_t>(-1);
    return s->lines[static_cast<size_t>(l)].start;
}

void EditState::FontChanged(Window* w) { Layout(w, this); }

POINT PointOf(LPARAM lParam) { return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; }

// The window's text lives in the edit's own state, not in the window.
void Create(HWND hwnd, Window* w, EditState* s, WPARAM wParam, const CREATESTRUCT* cs)
{
    if (Multi(w))
        s->limit = 30000;
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        s->text = cs->lpszName;
    w->text.clear();
    DefWindowProc(hwnd, WM_NCCREATE, wParam, reinterpret_cast<LPARAM>(cs));
    w->text.clear();
    Layout(w, s);
}

LRESULT DialogCode(Window* w)
{
    LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    if (Multi(w))
        code |= DLGC_WANTALLKEYS;
    return code;
}

// New text starts afresh: no selection, scrolled home, unmodified, nothing to undo.
void SetText(HWND hwnd, Window* w, EditState* s, const char* text)
{
    s->text = text ? text : "";
    if (!Multi(w)) {
        size_t nl = s->text.find_first_of("\r\n");
        if (nl != std::string::npos)
            s->text.resize(nl);
    }
    s->anchor = s->caret = 0;
    s->firstChar = s->firstLine = 0;
    s->xScroll = 0;
    s->modified = false;
    s->canUndo = false;
    s->typing = false;
    Layout(w, s);
    PlaceCaret(w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, EN_UPDATE);
    if (IsWindow(hwnd))
        Notify(hwnd, EN_CHANGE);
}

LRESULT GetText(EditState* s, WPARAM room, char* out)
{
    if (!out || room == 0)
        return 0;
    size_t n = std::min<size_t>(room - 1, s->text.size());
    std::memcpy(out, s->text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

void Focus(HWND hwnd, Window* w, EditState* s, bool focused)
{
    if (focused) {
        CreateCaret(hwnd, nullptr, 1, LineHeight(s));
        PlaceCaret(w, s);
        ShowCaret(hwnd);
    } else {
        DestroyCaret();
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void ButtonDown(HWND hwnd, Window* w, EditState* s, WPARAM keys, LPARAM lParam)
{
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    SetCapture(hwnd);
    s->tracking = true;
    size_t at = CharAt(w, s, PointOf(lParam));
    Select(w, s, (keys & MK_SHIFT) ? s->anchor : at, at);
}

void MouseMove(Window* w, EditState* s, LPARAM lParam)
{
    if (s->tracking)
        Select(w, s, s->anchor, CharAt(w, s, PointOf(lParam)));
}

// A double click selects the word under the mouse.
void DoubleClick(Window* w, EditState* s, LPARAM lParam)
{
    size_t at = CharAt(w, s, PointOf(lParam));
    size_t a = at, b = at;
    while (a > 0 && WordChar(s->text[a - 1]))
        --a;
    while (b < s->text.size() && WordChar(s->text[b]))
        ++b;
    Select(w, s, a, b);
}

void VScroll(HWND hwnd, Window* w, EditState* s, WPARAM wParam)
{
    if (!Multi(w))
        return;
    long line = static_cast<long>(s->firstLine);
    long maxLine = std::max<long>(0, static_cast<long>(s->lines.size()) - VisibleLines(w, s));
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --line; break;
    case SB_LINEDOWN: ++line; break;
    case SB_PAGEUP: line -= VisibleLines(w, s); break;
    case SB_PAGEDOWN: line += VisibleLines(w, s); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: line = static_cast<SHORT>(HIWORD(wParam)); break;
    case SB_TOP: line = 0; break;
    case SB_BOTTOM: line = maxLine; break;
    default: break;
    }
    s->firstLine = static_cast<size_t>(std::clamp<long>(line, 0, maxLine));
    if (w->style & WS_VSCROLL)
        SetScrollPos(hwnd, SB_VERT, static_cast<int>(s->firstLine), TRUE);
    PlaceCaret(w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Only a multi-line edit that does not wrap scrolls sideways by the bar.
void HScroll(HWND hwnd, Window* w, EditState* s, WPARAM wParam)
{
    if (!Multi(w) || Wraps(w))
        return;
    RECT f = FormatRect(w);
    const int width = std::max<int>(1, f.right - f.left);
    const int step = AverageCharWidth(s);
    int x = s->xScroll;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: x -= step; break;
    case SB_LINERIGHT: x += step; break;
    case SB_PAGELEFT: x -= width; break;
    case SB_PAGERIGHT: x += width; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = static_cast<SHORT>(HIWORD(wParam)); break;
    case SB_LEFT: x = 0; break;
    default: break;
    }
    s->xScroll = std::max(0, x);
    if (w->style & WS_HSCROLL)
        SetScrollPos(hwnd, SB_HORZ, s->xScroll, TRUE);
    PlaceCaret(w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT GetSel(EditState* s, DWORD* start, DWORD* end)
{
    if (start)
        *start = static_cast<DWORD>(SelStart(s));
    if (end)
        *end = static_cast<DWORD>(SelEnd(s));
    return MAKELONG(std::min<size_t>(SelStart(s), 0xFFFF), std::min<size_t>(SelEnd(s), 0xFFFF));
}

// A start of -1 takes the selection away and leaves the caret; an end of -1
// runs to the end of the text.
void SetSel(Window* w, EditState* s, WPARAM wParam, LPARAM lParam)
{
    long start = static_cast<long>(static_cast<int>(wParam));
    long end = static_cast<long>(static_cast<int>(lParam));
    if (start < 0) {
        Select(w, s, s->caret, s->caret);
        return;
    }
    size_t size = s->text.size();
    size_t a = static_cast<size_t>(std::min<long>(start, static_cast<long>(size)));
    size_t b = end < 0 ? size : static_cast<size_t>(std::min<long>(end, static_cast<long>(size)));
    Select(w, s, a, b);
}

// For -1, the characters of the selected lines that are not selected;
// otherwise the length of the line holding the character.
LRESULT LineLength(EditState* s, WPARAM wParam)
{
    long pos = static_cast<long>(static_cast<int>(wParam));
    if (pos < 0) {
        const Line& first = s->lines[LineOf(s, SelStart(s))];
        const Line& last = s->lines[LineOf(s, SelEnd(s))];
        return static_cast<LRESULT>((SelStart(s) - first.start) + (last.start + last.length - SelEnd(s)));
    }
    if (static_cast<size_t>(pos) > s->text.size())
        return 0;
    return static_cast<LRESULT>(s->lines[LineOf(s, static_cast<size_t>(pos))].length);
}

LRESULT LineFromChar(EditState* s, WPARAM wParam)
{
    long pos = static_cast<long>(static_cast<int>(wParam));
    return static_cast<LRESULT>(LineOf(s, pos < 0 ? SelStart(s) : static_cast<size_t>(pos)));
}

// The buffer's first word says how much room it has.
LRESULT GetLine(Window* w, EditState* s, WPARAM wParam, char* out)
{
    if (!out)
        return 0;
    WORD room;
    std::memcpy(&room, out, sizeof room);
    size_t line = Multi(w) ? static_cast<size_t>(wParam) : 0;
    if (line >= s->lines.size())
        return 0;
    const Line& l = s->lines[line];
    size_t n = std::min<size_t>(room, l.length);
    std::memcpy(out, s->text.data() + l.start, n);  // not terminated, as Windows copies it
    return static_cast<LRESULT>(n);
}

void LineScroll(HWND hwnd, Window* w, EditState* s, LPARAM lines)
{
    if (!Multi(w))
        return;
    long line = static_cast<long>(s->firstLine) + static_cast<long>(static_cast<int>(lines));
    s->firstLine = static_cast<size_t>(std::clamp<long>(line, 0, static_cast<long>(s->lines.size()) - 1));
    InvalidateRect(hwnd, nullptr, TRUE);
}

void SetStyleBit(HWND hwnd, Window* w, DWORD bit, bool on)
{
    if (on)
        w->style |= bit;
    else
        w->style &= ~bit;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT SetTabStops(HWND hwnd, Window* w, EditState* s, WPARAM n, const int* stops)
{
    s->tabStops.clear();
    for (WPARAM i = 0; stops && i < n; ++i)
        s->tabStops.push_back(stops[i]);
    // Wrapped lines and the caret move with the new stops.
    Layout(w, s);
    PlaceCaret(w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return Multi(w);
}

void SetPasswordChar(HWND hwnd, Window* w, EditState* s, WPARAM ch)
{
    s->passwordChar = static_cast<char>(ch);
    if (ch)
        w->style |= ES_PASSWORD;
    else
        w->style &= ~ES_PASSWORD;
    Layout(w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CharFromPos(Window* w, EditState* s, LPARAM lParam)
{
    size_t c = CharAt(w, s, PointOf(lParam));
    return MAKELONG(c, LineOf(s, c));
}

void Cut(HWND hwnd, Window* w, EditState* s)
{
    if (w->style & ES_READONLY)
        return;
    Copy(hwnd, w, s);
    Replace(hwnd, w, s, "", true, false);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    EditState* s = MakeState<EditState>(hwnd);
    auto text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case WM_NCCREATE: Create(hwnd, w, s, wParam, reinterpret_cast<const CREATESTRUCT*>(lParam)); return TRUE;
    case WM_SIZE:
        Layout(w, s);
        ScrollToCaret(w, s);
        return 0;
    case WM_GETDLGCODE: return DialogCode(w);
    case WM_SETTEXT: SetText(hwnd, w, s, text); return TRUE;
    case WM_GETTEXT: return GetText(s, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->text.size());
    case WM_PAINT: Paint(hwnd, w, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: Focus(hwnd, w, s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, w, s, false); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, w, s, wParam); return 0;
    case WM_CHAR: Char(hwnd, w, s, wParam); return 0;
    case WM_LBUTTONDOWN: ButtonDown(hwnd, w, s, wParam, lParam); return 0;
    case WM_MOUSEMOVE: MouseMove(w, s, lParam); return 0;
    case WM_LBUTTONUP: EndTracking(hwnd, s->tracking); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(w, s, lParam); return 0;
    case WM_VSCROLL: VScroll(hwnd, w, s, wParam); return 0;
    case WM_HSCROLL: HScroll(hwnd, w, s, wParam); return 0;
    case EM_GETSEL: return GetSel(s, reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL: SetSel(w, s, wParam, lParam); return 0;
    case EM_REPLACESEL: Replace(hwnd, w, s, text ? text : "", wParam != 0, false); return 0;
    case EM_LIMITTEXT: s->limit = wParam ? wParam : (Multi(w) ? 0xFFFFFFFF : 0x7FFFFFFE); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->limit);
    case EM_GETLINECOUNT: return Multi(w) ? static_cast<LRESULT>(s->lines.size()) : 1;
    case EM_LINEINDEX: {
        size_t i = LineIndex(s, wParam);
        return i == static_cast<size_t>(-1) ? -1 : static_cast<LRESULT>(i);
    }
    case EM_LINELENGTH: return LineLength(s, wParam);
    case EM_LINEFROMCHAR: return LineFromChar(s, wParam);
    case EM_GETLINE: return GetLine(w, s, wParam, reinterpret_cast<char*>(lParam));
    case EM_SCROLLCARET:
        ScrollToCaret(w, s);
        PlaceCaret(w, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_LINESCROLL: LineScroll(hwnd, w, s, lParam); return TRUE;
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(Multi(w) ? s->firstLine : s->firstChar);
    case EM_SETREADONLY: SetStyleBit(hwnd, w, ES_READONLY, wParam != 0); return TRUE;
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = FormatRect(w);
        return 0;
    case EM_SETTABSTOPS: return SetTabStops(hwnd, w, s, wParam, reinterpret_cast<const int*>(lParam));
    case EM_CANUNDO: return s->canUndo;
    case EM_UNDO:
    case WM_UNDO: Undo(hwnd, w, s); return s->canUndo;
    case EM_EMPTYUNDOBUFFER: s->canUndo = false; return 0;
    case EM_SETPASSWORDCHAR: SetPasswordChar(hwnd, w, s, wParam); return 0;
    case EM_GETPASSWORDCHAR: return (w->style & ES_PASSWORD) ? static_cast<unsigned char>(s->passwordChar) : 0;
    case EM_POSFROMCHAR: {
        POINT p = PosOf(w, s, std::min<size_t>(wParam, s->text.size()));
        return MAKELONG(p.x, p.y);
    }
    case EM_CHARFROMPOS: return CharFromPos(w, s, lParam);
    case WM_CUT: Cut(hwnd, w, s); return 0;
    case WM_COPY: Copy(hwnd, w, s); return 0;
    case WM_PASTE: Paste(hwnd, w, s); return 0;
    case WM_CLEAR:
        if (!(w->style & ES_READONLY))
            Replace(hwnd, w, s, "", true, false);
        return 0;
    default: return CommonControlProc(hwnd, s, message, wParam, lParam);
    }
}

}  // namespace platform::user
