#include <ole2.h>

#include <ole/registration.h>

#include <gdi/gdi.h>

#include <cstring>

HRESULT OleInitialize(LPVOID reserved) { return CoInitialize(reserved); }

namespace {
constexpr int kHimetricPerInch = 2540;
LONG Scale(LONG v, int mul, int div) { return static_cast<LONG>((static_cast<long long>(v) * mul + div / 2) / div); }
}  // namespace

void DPtoHIMETRIC(SIZE* size)
{
    const int dpi = platform::gdi::Screen().dpi;
    size->cx = Scale(size->cx, kHimetricPerInch, dpi);
    size->cy = Scale(size->cy, kHimetricPerInch, dpi);
}

void HIMETRICtoDP(SIZE* size)
{
    const int dpi = platform::gdi::Screen().dpi;
    size->cx = Scale(size->cx, dpi, kHimetricPerInch);
    size->cy = Scale(size->cy, dpi, kHimetricPerInch);
}
