#include <ole/registration.h>

#include <ole2.h>
#include <winerror.h>
#include <winreg.h>

#include <cstdio>
#include <cstring>

namespace platform::ole {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool SetText(HKEY root, const std::string& subKey, const std::string& value)
{
    return RegSetValue(root, subKey.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size())) ==
           ERROR_SUCCESS;
}

std::optional<std::string> GetText(HKEY root, const std::string& subKey)
{
    char buffer[1024];
    LONG size = sizeof buffer;
    if (RegQueryValue(root, subKey.c_str(), buffer, &size) != ERROR_SUCCESS) return std::nullopt;
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

}  // namespace

std::string ClsidText(const CLSID& c)
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(c.Data1),
                  c.Data2, c.Data3, c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4], c.Data4[5], c.Data4[6],
                  c.Data4[7]);
    return text;
}

std::optional<CLSID> ParseClsid(const std::string& text)
{
    // {8-4-4-4-12}: 38 characters with the braces.
    static const int kDashes[] = {9, 14, 19, 24};
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
    for (int d : kDashes)
        if (text[static_cast<size_t>(d)] != '-') return std::nullopt;
    std::string hex;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '-') continue;
        if (HexDigit(text[i]) < 0) return std::nullopt;
        hex += text[i];
    }
    if (hex.size() != 32) return std::nullopt;
    auto value = [&](size_t at, size_t digits) {
        uint32_t v = 0;
        for (size_t i = 0; i < digits; ++i) v = v * 16 + static_cast<uint32_t>(HexDigit(hex[at + i]));
        return v;
    };
    CLSID c{};
    c.Data1 = value(0, 8);
    c.Data2 = static_cast<WORD>(value(8, 4));
    c.Data3 = static_cast<WORD>(value(12, 4));
    for (size_t i = 0; i < 8; ++i) c.Data4[i] = static_cast<BYTE>(value(16 + 2 * i, 2));
    return c;
}

bool RegisterServerClass(const ClassRecord& r)
{
    const std::string key = "CLSID\\" + ClsidText(r.clsid);
    bool ok = SetText(HKEY_CLASSES_ROOT, r.progId, r.typeName);
    ok = ok && SetText(HKEY_CLASSES_ROOT, r.progId + "\\CLSID", ClsidText(r.clsid));
    ok = ok && SetText(HKEY_CLASSES_ROOT, key, r.typeName);
    ok = ok && SetText(HKEY_CLASSES_ROOT, key + "\\ProgID", r.progId);
    ok = ok && SetText(HKEY_CLASSES_ROOT, key + "\\LocalServer32", r.serverPath);
    ok = ok && SetText(HKEY_CLASSES_ROOT, key + "\\InprocHandler32", "ole2.dll");
    ok = ok && SetText(HKEY_CLASSES_ROOT, key + "\\Insertable", "");
    ok = ok && SetText(HKEY_CLASSES_ROOT, key + "\\verb\\0", "&Edit,0,2");
    ok = ok && SetText(HKEY_CLASSES_ROOT, key + "\\verb\\1", "&Open,0,2");
    return ok;
}

std::optional<std::string> ServerPath(const CLSID& clsid)
{
    return GetText(HKEY_CLASSES_ROOT, "CLSID\\" + ClsidText(clsid) + "\\LocalServer32");
}

std::optional<CLSID> ClassOfProgId(const std::string& progId)
{
    auto text = GetText(HKEY_CLASSES_ROOT, progId + "\\CLSID");
    return text ? ParseClsid(*text) : std::nullopt;
}

}  // namespace platform::ole
