#include <ole2.h>

#include <ole/registration.h>

#include <gdi/gdi.h>

#include <cstring>

HRESULT OleInitialize(LPVOID reserved) { return CoInitialize(reserved); }

HRESULT CLSIDFromString(LPCSTR text, CLSID* clsid)
{
    if (!text || !clsid) return E_INVALIDARG;
    auto parsed = platform::ole::ParseClsid(text);
    if (!parsed) return E_INVALIDARG;
    *clsid = *parsed;
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPSTR text, int size)
{
    const std::string s = platform::ole::ClsidText(guid);
    if (!text || size < static_cast<int>(s.size()) + 1) return 0;
    std::memcpy(text, s.c_str(), s.size() + 1);
    return static_cast<int>(s.size()) + 1;
}

HRESULT CLSIDFromProgID(LPCSTR progId, CLSID* clsid)
{
    if (!progId || !clsid) return E_INVALIDARG;
    auto found = platform::ole::ClassOfProgId(progId);
    if (!found) return REGDB_E_CLASSNOTREG;
    *clsid = *found;
    return S_OK;
}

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
