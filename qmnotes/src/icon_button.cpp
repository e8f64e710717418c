#include "icon_button.h"

BEGIN_MESSAGE_MAP(CIconButton, CButton)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CIconButton::SizeToContent()
{
    SetWindowPos(NULL, 0, 0, 2 * ::GetSystemMetrics(SM_CXICON) + 8, 2 * ::GetSystemMetrics(SM_CYICON) + 8,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HICON icon = AfxGetApp()->LoadIcon(1);
    if (icon == NULL) return;
    HDC dc = lpDIS->hDC;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);

    // The icon over what the button shows, at icon size.
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, cx, cy);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::StretchBlt(memory, 0, 0, cx, cy, dc, 2, 2, w - 8, h - 8, SRCCOPY);
    ::DrawIcon(memory, 0, 0, icon);

    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::Rectangle(dc, 0, 0, w - 4, h - 4);
    ::SelectObject(dc, oldPen);
    auto shadow = static_cast<HBRUSH>(::GetStockObject(DKGRAY_BRUSH));
    RECT right{w - 4, 4, w, h}, bottom{4, h - 4, w, h};
    ::FillRect(dc, &right, shadow);
    ::FillRect(dc, &bottom, shadow);

    ::StretchBlt(dc, 2, 2, w - 8, h - 8, memory, 0, 0, cx, cy, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}
