// What the window manager's parts ask of each other.
#pragma once

#include "window.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user {

// painting
void Invalidate(Window* w, const RECT* clientRect, bool erase, bool children);
void InvalidateFrame(Window* w);
void InvalidateBehind(Window* w, const RECT& oldRectInParent);
void Validate(Window* w, const RECT* clientRect);
Window* NextWindowToPaint(HWND filter);

// focus and activation
void Activate(Window* w, bool byMouse);
void ActivateAnotherThan(Window* leaving);
void ForgetFocus(Window* w);  // the window is going: focus, activation and capture leave it
HWND FocusToRestore(Window* top);  // the window inside top that last had the focus, else top itself

// the screen
void ScreenWindowChanged(Window* topLevel);  // shown, hidden, moved, resized, restacked
void ScreenWindowPainted(Window* topLevel, const RECT& screenRect);
void ScreenWindowGone(Window* topLevel);

// the layer's own warning sounds (a refused key or click, a message box
// appearing): unlike a program's MessageBeep, they leave no trace line
void LayerBeep(UINT type);

// classes the layer registers
void RegisterSystemClasses();
LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// dialog units and the dialog font
struct BaseUnits { int x = 6, y = 13; };
BaseUnits BaseUnitsOf(HWND dialog);
// Through GDI: the template's font, and its base units (average width of the
// letters, rounded, and the character height). No font: the system font.
HFONT CreateDialogFont(const std::string& face, int points, int weight, bool italic, int charset);
BaseUnits MeasureBaseUnits(HFONT font);
void DeleteDialogFont(HFONT font);
// Resource types the window manager reads, by their Windows numbers.
enum ResourceType : WORD {
    kRtBitmap = 2,
    kRtIcon = 3,
    kRtMenu = 4,
    kRtDialog = 5,
    kRtAccelerator = 9,
    kRtGroupCursor = 12,
    kRtGroupIcon = 14,
};

// Through the resources layer: a resource's bytes, or null.
const BYTE* FindResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, size_t* size);
// A menu from RT_MENU bytes; null when they are not a whole menu.
HMENU MenuFromBytes(const BYTE* bytes, size_t size);
// The RT_DIALOG id whose loaded bytes are these, or 0.
int TemplateIdOfBytes(HINSTANCE instance, const void* bytes);

// What the next CreateWindowEx makes: the dialog template it comes from, and
// whether it is the layer's own window (message boxes, drop-down lists).
struct CreationNote {
    int templateId = 0;
    bool layerInternal = false;
};
CreationNote& NextCreation();

// dialogs
struct DialogState;
DialogState* DialogOf(Window* w);
Window* DialogAncestor(Window* control);  // the dialog a control sits in, if any
void NoteDialogFocus(Window* newFocus);   // moves the default push button with the focus
bool IsButtonOfKind(Window* w, DWORD kind);

// The modal loop of dialogs, for dialogs the layer builds itself.
INT_PTR RunModalDialog(HWND dialog, HWND owner);

// Message boxes on screen, innermost last, for the automation driver.
struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
    UINT type = 0;
};
std::vector<MessageBoxInfo>& ActiveMessageBoxes();
// The button name the trace and scripts use for a message box result: "OK", "Yes"...
const char* ButtonName(int id);

// The clipboard's text, as the edit control cuts, copies and pastes it.
bool SetClipboardText(HWND owner, const std::string& text);
bool GetClipboardText(HWND owner, std::string* text);

// Starts the driver when TIDEWICK_AUTOMATION names a script (once).
void EnsureAutomation();

// the non-client frame and the caption, drawn by DefWindowProc
void PaintFrame(Window* w);
class Painter;
void PaintMenuBar(Painter& p, const RECT& bar, Window* w);
void DrawIconAt(Painter& p, HICON icon, int x, int y);
// The menu bar: which item lies under a screen point (or -1), and opening it by
// its mnemonic (or by index when mnemonic is 0) in the menu's modal loop.
int MenuBarItemAt(Window* w, POINT screen);
bool OpenMenuBar(Window* w, char mnemonic, int index);
void RegisterMenuClass();
LRESULT HitTest(Window* w, POINT screen);
// The caption's buttons inside its bar (any coordinates): the close box at
// the right, the maximise (or restore) and minimise boxes before it when the
// window has either; an absent box is empty.
struct CaptionBoxes {
    RECT close{}, maximize{}, minimize{};
    bool minMax = false;
};
CaptionBoxes CaptionButtonRects(const Window* w, const RECT& bar);

// text of a button or static with & mnemonics
char MnemonicOf(std::string_view text);

// The extra bytes of a window, at the non-negative indices of GetWindowLong:
// a read or write past them does nothing.
template <typename T>
T ReadExtra(const std::vector<BYTE>& extra, int index)
{
    T value{};
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(&value, extra.data() + index, sizeof(T));
    return value;
}

template <typename T>
T WriteExtra(std::vector<BYTE>& extra, int index, T value)
{
    T old = ReadExtra<T>(extra, index);
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(extra.data() + index, &value, sizeof(T));
    return old;
}

// WM_GETTEXT's copy: as much of text as fits in room with its terminating
// zero; the characters copied.
LRESULT CopyText(std::string_view text, WPARAM room, char* out);

}  // namespace platform::user
