// Where windows draw: each top-level window owns a picture of its own size, and
// device contexts for a window or its client area are made on that picture by
// GDI, with the origin and clip of the window inside it.
#pragma once

#include "window.h"

namespace platform::user {

// A DC for the client area (or the whole window), clipped to clip when given
// (in the same coordinates). ReleaseAcquiredDC returns 1 for a DC it made.
HDC AcquireDC(Window* w, bool wholeWindow, const RECT* clip);
int ReleaseAcquiredDC(HDC dc);
Window* WindowOfDC(HDC dc);

// Regions belong to GDI; the window manager only needs their bounding box.
bool RegionBox(HRGN region, RECT* box);
int SetRegionToRect(HRGN region, const RECT& rect);

// A GDI bitmap from a packed DIB (an RT_BITMAP resource); null when damaged.
HBITMAP BitmapFromDib(const BYTE* bytes, size_t size);

// Fills with a brush, where a class brush may also be a system colour index + 1.
void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush);
// The colours DefWindowProc gives a control for a WM_CTLCOLOR* message.
HBRUSH DefaultControlColor(HDC dc, UINT ctlColorMessage);

}  // namespace platform::user
