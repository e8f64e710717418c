// The automation driver: actions a person could take, read-backs, and the
// script runner that takes a step whenever a message loop finds its queue empty.
#include "script.h"

#include "../clock.h"
#include "../controls/control.h"
#include "../internal.h"
#include "../queue.h"
#include "../trace.h"
#include "../window.h"

#include <user/automation.h>
#include <user/screen.h>

#include <kernel/clock.h>
#include <machine/machine.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <strings.h>

namespace platform::user::automation {

namespace {

bool IsMessageBox(HWND hwnd)
{
    for (auto& box : ActiveMessageBoxes())
        if (box.hwnd == hwnd)
            return true;
    return false;
}

std::string Unquote(std::string_view s) { return std::string(!s.empty() && s[0] == '\x01' ? s.substr(1) : s); }

struct KeyStroke {
    int vk = 0;
    bool shift = false, ctrl = false, alt = false;
    int character = 0;  // a character without a key of its own: sent as WM_CHAR
};

std::optional<KeyStroke> ParseKey(std::string_view key)
{
    KeyStroke k;
    std::string rest(key);
    for (;;) {
        if (rest.size() > 5 && strncasecmp(rest.c_str(), "Ctrl+", 5) == 0) {
            k.ctrl = true;
            rest = rest.substr(5);
        } else if (rest.size() > 4 && strncasecmp(rest.c_str(), "Alt+", 4) == 0) {
            k.alt = true;
            rest = rest.substr(4);
        } else if (rest.size() > 6 && strncasecmp(rest.c_str(), "Shift+", 6) == 0) {
            k.shift = true;
            rest = rest.substr(6);
        } else {
            break;
        }
    }
    static const std::pair<const char*, int> names[] = {
        {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},       {"Space", VK_SPACE},
        {"Up", VK_UP},        {"Down", VK_DOWN},     {"Left", VK_LEFT},     {"Right", VK_RIGHT},
        {"Home", VK_HOME},    {"End", VK_END},       {"Delete", VK_DELETE}, {"Backspace", VK_BACK},
        {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Insert", VK_INSERT},
    };
    for (auto& [name, vk] : names)
        if (strcasecmp(rest.c_str(), name) == 0) {
            k.vk = vk;
            return k;
        }
    if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() >= 2 && rest.size() <= 3 &&
        std::isdigit(static_cast<unsigned char>(rest[1]))) {
        int n = std::atoi(rest.c_str() + 1);
        if (n >= 1 && n <= 12) {
            k.vk = VK_F1 + n - 1;
            return k;
        }
    }
    if (rest.size() != 1)
        return std::nullopt;
    char c = rest[0];
    if (std::isalpha(static_cast<unsigned char>(c))) {
        k.vk = std::toupper(static_cast<unsigned char>(c));
        if (std::isupper(static_cast<unsigned char>(c)))
            k.shift = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
        k.vk = c;
    } else if (c == ' ') {
        k.vk = VK_SPACE;
    } else {
        k.character = static_cast<unsigned char>(c);
    }
    return k;
}

void Inject(UINT message, WPARAM vk, bool alt, bool up)
{
    LPARAM lParam = 1 | (alt ? (1 << 29) : 0) | (up ? static_cast<LPARAM>(3u << 30) : 0);
    PostInput({message, vk, lParam, {}});
}

HWND ControlOf(HWND window, int id)
{
    if (!IsWindow(window))
        return nullptr;
    if (id == 0)
        return window;
    if (HWND direct = GetDlgItem(window, id))
        return direct;
    // A control on a page inside the window (a property sheet's page).
    Window* w = FromHandle(window);
    std::vector<Window*> pending(w->children.begin(), w->children.end());
    for (size_t i = 0; i < pending.size(); ++i) {
        Window* c = pending[i];
        if (static_cast<int>(c->id) == id && c->IsChild() && c->parent != w)
            return c->hwnd;
        pending.insert(pending.end(), c->children.begin(), c->children.end());
    }
    return nullptr;
}

bool Usable(HWND control)
{
    return control && IsWindowVisible(control) && IsWindowEnabled(control) &&
           IsWindowEnabled(FromHandle(control) ? TopLevelOf(FromHandle(control))->hwnd : control);
}

}  // namespace

std::vector<WindowInfo> TopLevelWindows()
{
    std::vector<WindowInfo> out;
    for (Window* w : WM().TopLevel()) {
        if (w->layerInternal && !IsMessageBox(w->hwnd))
            continue;
        WindowInfo info;
        info.hwnd = w->hwnd;
        info.className = w->cls->name;
        info.caption = w->text;
        info.owner = w->owner ? w->owner->hwnd : nullptr;
        info.visible = w->Visible();
        info.enabled = w->Enabled();
        info.active = WM().active == w;
        info.minimized = w->minimized;
        info.messageBox = IsMessageBox(w->hwnd);
        info.rect = ScreenRect(w);
        info.templateId = w->templateId;
        out.push_back(info);
    }
    return out;
}

HWND FindWindowByTarget(std::string_view rawTarget)
{
    bool quoted = !rawTarget.empty() && rawTarget[0] == '\x01';
    std::string target = Unquote(rawTarget);
    if (!quoted && target == "message")
        return TopmostMessageBox();
    for (const WindowInfo& w : TopLevelWindows()) {
        if (!w.visible)
            continue;
        if (!quoted && target.size() > 1 && target[0] == '#') {
            if (w.templateId == std::atoi(target.c_str() + 1))
                return w.hwnd;
        } else if (!quoted && target.rfind("class:", 0) == 0) {
            if (SameName(w.className, target.substr(6)))
                return w.hwnd;
        } else if (w.caption == target) {
            return w.hwnd;
        }
    }
    return nullptr;
}

HWND Control(HWND window, int id) { return ControlOf(window, id); }

bool Click(HWND window, int id)
{
    HWND control = ControlOf(window, id);
    if (!Usable(control))
        return false;
    PostMessage(control, BM_CLICK, 0, 0);
    return true;
}

bool Key(std::string_view key)
{
    auto k = ParseKey(key);
    if (!k)
        return false;
    if (k->character) {
        PostInput({WM_CHAR, static_cast<WPARAM>(k->character), 1, {}});
        return true;
    }
    if (k->ctrl)
        Inject(WM_KEYDOWN, VK_CONTROL, false, false);
    if (k->shift)
        Inject(WM_KEYDOWN, VK_SHIFT, false, false);
    if (k->alt)
        Inject(WM_SYSKEYDOWN, VK_MENU, true, false);
    UINT down = k->alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = k->alt ? WM_SYSKEYUP : WM_KEYUP;
    Inject(down, static_cast<WPARAM>(k->vk), k->alt, false);
    Inject(up, static_cast<WPARAM>(k->vk), k->alt, true);
    if (k->alt)
        Inject(WM_KEYUP, VK_MENU, false, true);
    if (k->shift)
        Inject(WM_KEYUP, VK_SHIFT, false, true);
    if (k->ctrl)
        Inject(WM_KEYUP, VK_CONTROL, false, true);
    return true;
}

bool Type(HWND window, int id, std::string_view text)
{
    HWND control = ControlOf(window, id);
    if (!Usable(control))
        return false;
    Window* w = FromHandle(control);
    if (SameName(w->cls->name, "ComboBox")) {
        HWND edit = GetDlgItem(control, 1001);
        if (!edit)
            return false;
        SendMessage(edit, EM_SETSEL, 0, -1);
        SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(text).c_str()));
        return true;
    }
    if (!SameName(w->cls->name, "Edit") || (w->style & ES_READONLY))
        return false;
    SendMessage(control, EM_SETSEL, 0, -1);
    SendMessage(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(text).c_str()));
    return true;
}

bool Pick(HWND window, int id, std::string_view entry)
{
    HWND control = ControlOf(window, id);
    if (!Usable(control))
        return false;
    Window* w = FromHandle(control);
    bool combo = SameName(w->cls->name, "ComboBox");
    if (!combo && !SameName(w->cls->name, "ListBox"))
        return false;
    LRESULT index;
    if (entry.size() > 1 && entry[0] == '#') {
        index = std::atoi(std::string(entry.substr(1)).c_str());
        LRESULT count = SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        if (index < 0 || index >= count)
            return false;
    } else {
        index = SendMessage(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(std::string(entry).c_str()));
        if (index < 0)
            return false;
    }
    SendMessage(control, PickMessage(), static_cast<WPARAM>(index), 0);
    return true;
}

bool Check(HWND window, int id, bool on)
{
    HWND control = ControlOf(window, id);
    if (!Usable(control))
        return false;
    bool checked = SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked != on)
        PostMessage(control, BM_CLICK, 0, 0);
    return true;
}

bool ClickAt(HWND window, int id, POINT client, bool doubleClick)
{
    HWND control = ControlOf(window, id);
    if (!control || !IsWindowVisible(control))
        return false;
    POINT screen = client;
    ClientToScreen(control, &screen);
    InjectMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    InjectMouse(WM_LBUTTONUP, screen, 0);
    if (doubleClick) {
        InjectMouse(WM_LBUTTONDBLCLK, screen, MK_LBUTTON);
        InjectMouse(WM_LBUTTONUP, screen, 0);
    }
    return true;
}

bool Hover(HWND window, int id, POINT client)
{
    HWND control = ControlOf(window, id);
    if (!control || !IsWindowVisible(control))
        return false;
    POINT screen = client;
    ClientToScreen(control, &screen);
    InjectMouse(WM_MOUSEMOVE, screen, 0);
    return true;
}

HWND TopmostMessageBox()
{
    auto& boxes = ActiveMessageBoxes();
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (IsWindow(it->hwnd))
            return it->hwnd;
    return nullptr;
}

std::string MessageBoxText(HWND box)
{
    for (auto& b : ActiveMessageBoxes())
        if (b.hwnd == box)
            return b.text;
    return {};
}

bool Answer(std::string_view button)
{
    HWND box = TopmostMessageBox();
    if (!box)
        return false;
    int id = 0;
    for (int i = IDOK; i <= IDNO; ++i)
        if (strcasecmp(ButtonName(i), std::string(button).c_str()) == 0)
            id = i;
    if (!id)
        id = std::atoi(std::string(button).c_str());
    return id && Click(box, id);
}

std::string Text(HWND window, int id)
{
    HWND control = ControlOf(window, id);
    if (!control)
        return {};
    int n = GetWindowTextLength(control);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(control, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

int CheckState(HWND window, int id)
{
    HWND control = ControlOf(window, id);
    return control ? static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0)) : -1;
}

bool IsEnabled(HWND window, int id)
{
    HWND control = ControlOf(window, id);
    return control && IsWindowEnabled(control);
}

bool Snapshot(const std::string& pngFile, HWND window)
{
    return window ? WriteWindowPng(window, pngFile) : WriteScreenPng(pngFile);
}

void Advance(DWORD milliseconds) { clock::Advance(milliseconds); }
void UseVirtualClock(bool on) { clock::SetVirtual(on); }

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        Window* w = FromHandle(msg.hwnd);
        Window* top = w ? TopLevelOf(w) : nullptr;
        if (top && DialogOf(top) && IsDialogMessage(top->hwnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

namespace {

void DumpWindow(std::ostream& out, Window* w, int depth)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ');
    if (depth == 0)
        out << TraceName(w) << ' ';
    else
        out << '[' << w->id << "] " << w->cls->name << ' ';
    out << Quoted(w->text);
    RECT r = depth == 0 ? ScreenRect(w) : w->rect;
    out << " (" << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ")";
    out << (w->Visible() ? " visible" : " hidden");
    if (!w->Enabled())
        out << " disabled";
    if (WM().focus == w)
        out << " focus";
    if (WM().active == w)
        out << " active";
    if (depth == 0 && w->owner)
        out << " owner=" << TraceName(w->owner);
    if (SameName(w->cls->name, "Button")) {
        LRESULT check = SendMessage(w->hwnd, BM_GETCHECK, 0, 0);
        if (check)
            out << " checked";
    }
    out << '\n';
    for (Window* c : w->children)
        DumpWindow(out, c, depth + 1);
}

}  // namespace

void DumpWindowTree(std::ostream& out)
{
    for (Window* w : WM().TopLevel()) {
        if (IsMessageBox(w->hwnd))
            out << "message box ";
        DumpWindow(out, w, 0);
    }
}

// ---------------------------------------------------------------------------
// The script runner

namespace {

constexpr DWORD kDefaultLimit = 30000;  // milliseconds of virtual time

struct Runner {
    ParsedScript script;
    size_t next = 0;
    HWND current = nullptr;
    bool active = false;
    bool detached = false;
    bool waiting = false;
    DWORD waitStart = 0;
    int lastLine = 0;
    bool idledForSnapshot = false;  // the program had its idle turn before the picture
};

Runner& TheRunner()
{
    static auto* r = new Runner();
    return *r;
}

FailureHandler& Handler()
{
    static FailureHandler h;
    return h;
}

[[noreturn]] void DefaultFailure() { std::exit(70); }

void Fail(int line, const std::string& why)
{
    std::ostringstream report;
    report << "automation: line " << line << ": " << why << '\n';
    DumpWindowTree(report);
    std::cerr << report.str() << std::flush;
    Runner& r = TheRunner();
    r.active = false;
    SetIdleHook(nullptr);
    if (Handler()) {
        Handler()(line, why);
        return;
    }
    DefaultFailure();
}

DWORD Seconds(const std::string& s) { return static_cast<DWORD>(std::atof(s.c_str()) * 1000.0 + 0.5); }

int Id(const std::string& s) { return std::atoi(s.c_str()); }

bool IsWaitStep(const std::string& verb)
{
    return verb == "wait" || verb == "wait-gone" || verb.rfind("expect", 0) == 0 || verb == "answer";
}

// Whether a waiting step's condition holds; why says what is missing.
bool Holds(Runner& r, const Step& s, std::string* why)
{
    const std::string& v = s.verb;
    if (v == "wait") {
        HWND found = FindWindowByTarget(s.args[0]);
        if (found) {
            r.current = found;
            return true;
        }
        *why = "no window " + Unquote(s.args[0]) + " came";
        return false;
    }
    if (v == "wait-gone") {
        *why = "window " + Unquote(s.args[0]) + " did not go";
        return FindWindowByTarget(s.args[0]) == nullptr;
    }
    if (v == "answer") {
        *why = "no message box to answer";
        return TopmostMessageBox() != nullptr;
    }
    if (v == "expect-message") {
        HWND box = TopmostMessageBox();
        if (!box) {
            *why = "no message box";
            return false;
        }
        std::string text = MessageBoxText(box);
        *why = "the message is " + Quoted(text);
        return text == s.args[0];
    }
    if (!IsWindow(r.current)) {
        *why = "no current window";
        return false;
    }
    HWND control = ControlOf(r.current, Id(s.args[0]));
    if (!control) {
        *why = "no control " + s.args[0];
        return false;
    }
    if (v == "expect") {
        std::string text = Text(r.current, Id(s.args[0]));
        *why = "the text is " + Quoted(text);
        return text == s.args[1];
    }
    if (v == "expect-checked") {
        bool on = SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        *why = std::string("the control is ") + (on ? "checked" : "not checked");
        return on == (s.args[1] == "on");
    }
    if (v == "expect-enabled") {
        bool on = IsWindowEnabled(control);
        *why = std::string("the control is ") + (on ? "enabled" : "disabled");
        return on == (s.args[1] == "on");
    }
    return true;
}

void Act(Runner& r, const Step& s)
{
    const std::string& v = s.verb;
    auto needCurrent = [&]() -> bool {
        if (IsWindow(r.current) && IsWindowVisible(r.current))
            return true;
        Fail(s.line, "no current window (a wait step names one)");
        return false;
    };
    auto needControl = [&](int id) -> HWND {
        HWND c = ControlOf(r.current, id);
        if (!c)
            Fail(s.line, "no control " + std::to_string(id) + " in " + TraceName(FromHandle(r.current)));
        return c;
    };
    if (v == "click") {
        if (!needCurrent())
            return;
        HWND c = needControl(Id(s.args[0]));
        if (!c)
            return;
        if (!IsWindowVisible(c))
            return Fail(s.line, "control " + s.args[0] + " is hidden");
        if (!IsWindowEnabled(c))
            return Fail(s.line, "control " + s.args[0] + " is disabled");
        if (!Click(r.current, Id(s.args[0])))
            Fail(s.line, "control " + s.args[0] + " cannot be clicked");
    } else if (v == "key") {
        if (!Key(s.args[0]))
            Fail(s.line, "unknown key '" + s.args[0] + "'");
    } else if (v == "type") {
        if (!needCurrent() || !needControl(Id(s.args[0])))
            return;
        if (!Type(r.current, Id(s.args[0]), s.args[1]))
            Fail(s.line, "control " + s.args[0] + " takes no typing");
    } else if (v == "pick") {
        if (!needCurrent() || !needControl(Id(s.args[0])))
            return;
        if (!Pick(r.current, Id(s.args[0]), s.args[1]))
            Fail(s.line, "control " + s.args[0] + " has no entry " + Quoted(s.args[1]));
    } else if (v == "check") {
        if (!needCurrent() || !needControl(Id(s.args[0])))
            return;
        if (!Check(r.current, Id(s.args[0]), s.args[1] == "on"))
            Fail(s.line, "control " + s.args[0] + " cannot be checked");
    } else if (v == "point") {
        if (!needCurrent())
            return;
        if (Id(s.args[0]) && !needControl(Id(s.args[0])))
            return;
        if (!ClickAt(r.current, Id(s.args[0]), POINT{Id(s.args[1]), Id(s.args[2])}, s.args.size() == 4))
            Fail(s.line, "control " + s.args[0] + " is hidden");
    } else if (v == "hover") {
        if (!Hover(r.current, Id(s.args[0]), POINT{Id(s.args[1]), Id(s.args[2])}))
            Fail(s.line, "control " + s.args[0] + " is hidden");
    } else if (v == "answer") {
        HWND box = TopmostMessageBox();
        if (!Answer(s.args[0]))
            Fail(s.line, "the message box " + Quoted(MessageBoxText(box)) + " has no button " + s.args[0]);
    } else if (v == "snapshot") {
        bool window = s.args.size() == 2 && s.args[1] == "window";
        if (window && !IsWindow(r.current))
            return Fail(s.line, "no current window to photograph");
        if (!Snapshot(s.args[0], window ? r.current : nullptr))
            Fail(s.line, "cannot write " + s.args[0]);
    } else if (v == "advance") {
        clock::Advance(Seconds(s.args[0]));
    } else if (v == "swap-disk") {
        try {
            platform::machine::Machine::Current().SwapDisk(s.args[0].empty() ? 'A' : s.args[0][0], s.args[1]);
        } catch (const std::exception& e) {
            Fail(s.line, std::string("cannot swap the disk: ") + e.what());
        }
    } else if (v == "detach") {
        r.detached = true;
        r.active = false;
        SetIdleHook(nullptr);
    }
}

bool OnIdle(IdleKind kind)
{
    Runner& r = TheRunner();
    if (!r.active || r.detached)
        return false;
    if (r.next >= r.script.steps.size()) {
        if (kind != IdleKind::Blocking)
            return false;
        DWORD due;
        if (NextTimerDue(&due))
            return false;  // waiting for time is not waiting for input
        Fail(r.lastLine + 1, "the program waits for input and the script has ended");
        return false;
    }
    const Step& s = r.script.steps[r.next];
    r.lastLine = s.line;
    if (IsWaitStep(s.verb)) {
        if (!r.waiting) {
            r.waiting = true;
            r.waitStart = clock::Now();
        }
        std::string why;
        if (Holds(r, s, &why)) {
            r.waiting = false;
            ++r.next;
            if (s.verb == "answer")
                Act(r, s);
            return true;
        }
        DWORD limit = (s.verb == "wait" || s.verb == "wait-gone") && s.args.size() == 2 ? Seconds(s.args[1])
                                                                                       : kDefaultLimit;
        DWORD waited = clock::Now() - r.waitStart;
        if (waited > limit) {
            Fail(s.line, why + " within " + std::to_string(limit / 1000) + " seconds");
            return false;
        }
        if (kind == IdleKind::Blocking) {
            DWORD due;
            if (NextTimerDue(&due)) {
                // Let time run on to the next timer, but not past the limit.
                if (static_cast<int32_t>(due - (r.waitStart + limit)) > 0) {
                    clock::Advance(r.waitStart + limit + 1 - clock::Now());
                    return true;
                }
                return false;
            }
            Fail(s.line, why + " (the program waits for input)");
        }
        return false;
    }
    if (s.verb == "snapshot" && !r.idledForSnapshot) {
        // The program's idle work (command states, indicators) comes first,
        // so that the picture shows what a person would see: a message goes
        // round the loop, and the step is taken the next time it is idle.
        r.idledForSnapshot = true;
        PostMessage(nullptr, WM_NULL, 0, 0);
        return true;
    }
    r.idledForSnapshot = false;
    ++r.next;
    Act(r, s);
    return true;
}

}  // namespace

std::optional<ScriptError> RunScript(std::string_view text)
{
    ParseResult parsed = ParseScript(text);
    if (!parsed.script)
        return ScriptError{parsed.errorLine, parsed.error};
    Runner& r = TheRunner();
    r = Runner{};
    r.script = std::move(*parsed.script);
    r.active = true;
    clock::SetVirtual(true);
    platform::kernel::clock::SetSleepHook([](DWORD ms) { platform::kernel::clock::Advance(ms); });
    SetIdleHook(OnIdle);
    return std::nullopt;
}

bool ScriptFinished()
{
    Runner& r = TheRunner();
    return r.detached || r.next >= r.script.steps.size();
}

void SetFailureHandler(FailureHandler handler) { Handler() = std::move(handler); }

void Detach()
{
    Runner& r = TheRunner();
    r.detached = true;
    r.active = false;
    SetIdleHook(nullptr);
}

}  // namespace platform::user::automation

namespace platform::user {

void EnsureAutomation()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    StartTrace();
    const char* path = std::getenv("TIDEWICK_AUTOMATION");
    if (!path || !*path)
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "automation: line 0: cannot read " << path << '\n';
        std::exit(70);
    }
    std::stringstream text;
    text << in.rdbuf();
    if (auto error = automation::RunScript(text.str())) {
        std::cerr << "automation: line " << error->line << ": " << error->why << '\n';
        std::exit(70);
    }
}

}  // namespace platform::user
