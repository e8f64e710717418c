// The one way the window manager draws: frames, 3-D edges, text and pictures as
// Windows 95 draws them, through GDI. Without GDI nothing is drawn, but text is
// still measured (as MS Sans Serif 8 measures), so that layout stays the same.
#pragma once

#include <winuser.h>

#include <string_view>

namespace platform::user {

// Colours by system colour index (COLOR_*), or an RGB value with the flag below.
constexpr int kRgbFlag = 0x40000000;
inline int Rgb(COLORREF c) { return static_cast<int>(c) | kRgbFlag; }

// The system colour indexes the layer uses (their values are Windows' own).
enum SysColor : int {
    kScrollbar = 0,
    kDesktop = 1,
    kActiveCaption = 2,
    kInactiveCaption = 3,
    kMenu = 4,
    kWindow = 5,
    kWindowFrame = 6,
    kMenuText = 7,
    kWindowText = 8,
    kCaptionText = 9,
    kActiveBorder = 10,
    kInactiveBorder = 11,
    kHighlight = 13,
    kHighlightText = 14,
    kButtonFace = 15,
    kButtonShadow = 16,
    kGrayText = 17,
    kButtonText = 18,
    kInactiveCaptionText = 19,
    kButtonHighlight = 20,
    kDarkShadow = 21,
    kLight = 22,
    kInfoText = 23,
    kInfoBackground = 24,
};

enum class Edge { Raised, Sunken, Pressed, Etched, ThinRaised, ThinSunken, Field };

// The small buttons of a caption (and of a maximised document window's
// controls in its frame's menu bar).
enum class CaptionGlyph { Close, Minimize, Maximize, Restore };

// Text layout flags, a subset of DrawText's.
enum TextFlags : UINT {
    kLeft = 0x0000,
    kCenter = 0x0001,
    kRight = 0x0002,
    kVCenter = 0x0004,
    kBottom = 0x0008,
    kWordBreak = 0x0010,
    kSingleLine = 0x0020,
    kExpandTabs = 0x0040,
    kNoClip = 0x0100,
    kCalcRect = 0x0400,
    kNoPrefix = 0x0800,
};

class Painter {
public:
    explicit Painter(HDC dc);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    HDC dc() const { return dc_; }
    void SetFont(HFONT font);  // null: the dialog font (MS Sans Serif 8)
    void Fill(const RECT& r, int color);
    void FillBrush(const RECT& r, HBRUSH brush);
    void Frame(const RECT& r, int color);
    void DrawEdge(RECT r, Edge kind);
    void Line(int x1, int y1, int x2, int y2, int color);
    void FocusRect(const RECT& r);
    void Invert(const RECT& r);
    // Text in the DC's current colours unless a colour is given; returns the height used.
    int Text(RECT r, std::string_view text, UINT flags, int color = -1, bool opaque = false, int background = -1);
    void GrayText(RECT r, std::string_view text, UINT flags);  // disabled text, embossed
    SIZE Measure(std::string_view text);
    int LineHeight();
    void CheckBox(const RECT& r, UINT state, bool disabled);
    void RadioButton(const RECT& r, UINT state, bool disabled);
    void Arrow(const RECT& r, int direction, bool disabled);  // 0 up, 1 down, 2 left, 3 right
    void CaptionButton(const RECT& r, CaptionGlyph glyph, bool pressed, bool disabled);
    void Bitmap(HBITMAP bitmap, int x, int y);
    void Icon(HICON icon, int x, int y);
    SIZE BitmapSize(HBITMAP bitmap);
    COLORREF SetTextColor(int color);
    COLORREF SetBackColor(int color);

private:
    HDC dc_;
    HFONT oldFont_ = nullptr;
    bool fontSelected_ = false;
    bool ownsDc_ = false;
};

// The font controls use when none was set: MS Sans Serif 8 (bold for captions).
HFONT DefaultGuiFont(bool bold = false);

}  // namespace platform::user
