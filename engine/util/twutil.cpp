#include <twutil.h>

#include <gdi/dib.h>
#include <winbase.h>
#include <winreg.h>

#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr char kSettingsKey[] = "Software\\Quenmark\\Tidewick\\";
constexpr size_t kFileHeader = 14;

// Little-endian fields of the info header.
LONG Field32(const BYTE* p) {
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
                             static_cast<DWORD>(p[3]) << 24);
}
WORD Field16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

std::span<const uint8_t> Bytes(HGLOBAL dib) {
    if (!dib) return {};
    auto* p = static_cast<const uint8_t*>(::GlobalLock(dib));
    size_t n = ::GlobalSize(dib);
    ::GlobalUnlock(dib);
    return {p, p ? n : 0};
}

// Header size, width, height (positive), bit count and colour count, or false.
bool Header(HGLOBAL dib, LONG& width, LONG& height, WORD& bits, DWORD& colors, DWORD& headerSize) {
    std::span<const uint8_t> b = Bytes(dib);
    if (b.size() < 40) return false;
    headerSize = static_cast<DWORD>(Field32(b.data()));
    if (headerSize < 40 || headerSize > b.size()) return false;
    width = Field32(b.data() + 4);
    height = Field32(b.data() + 8);
    if (height < 0) height = -height;
    bits = Field16(b.data() + 14);
    colors = static_cast<DWORD>(Field32(b.data() + 32));
    if (colors == 0 && bits <= 8) colors = 1u << bits;
    if (bits > 8) colors = 0;
    return headerSize + colors * 4 <= b.size();
}

}  // namespace

int TWLanguage::GetCountryOffset() { return 0; }

CString TWRegistry::GetSectionGeneral() { return "General"; }

CString TWRegistry::Read(LPCSTR section, LPCSTR value, LPCSTR defaultValue) {
    CString result = defaultValue ? defaultValue : "";
    HKEY key;
    std::string path = std::string(kSettingsKey) + (section ? section : "");
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return result;
    char data[1024];
    DWORD size = sizeof data - 1, type = 0;
    if (::RegQueryValueEx(key, value, NULL, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        data[size < sizeof data ? size : sizeof data - 1] = '\0';
        result = data;
    }
    ::RegCloseKey(key);
    return result;
}

BOOL TWRegistry::Write(LPCSTR section, LPCSTR value, LPCSTR data) {
    HKEY key;
    std::string path = std::string(kSettingsKey) + (section ? section : "");
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, NULL, 0, KEY_WRITE, NULL, &key, NULL) != ERROR_SUCCESS)
        return FALSE;
    const char* text = data ? data : "";
    LONG rc = ::RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                              static_cast<DWORD>(std::strlen(text) + 1));
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

CString TWPath::GetDirectoryWithDrive(LPCSTR path) {
    CString p = path ? path : "";
    int cut = -1;
    for (int i = 0; i < p.GetLength(); ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(p[i]))) {
            ++i;
            continue;
        }
        if (p[i] == '\\' || p[i] == ':') cut = i;
    }
    return cut < 0 ? CString() : p.Left(cut + 1);
}

CString TWPath::MakePath(LPCSTR directory, LPCSTR name, LPCSTR extension) {
    CString p = directory ? directory : "";
    if (!p.IsEmpty() && p[p.GetLength() - 1] != '\\' && p[p.GetLength() - 1] != ':') p += '\\';
    p += name ? name : "";
    if (extension && *extension) {
        if (*extension != '.') p += '.';
        p += extension;
    }
    return p;
}

HGLOBAL LoadDIB(LPCSTR file) {
    HANDLE in = ::CreateFile(file, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (in == INVALID_HANDLE_VALUE) return NULL;
    std::vector<BYTE> bytes(::GetFileSize(in, NULL));
    DWORD read = 0;
    BOOL ok = !bytes.empty() && ::ReadFile(in, bytes.data(), static_cast<DWORD>(bytes.size()), &read, NULL) &&
              read == bytes.size();
    ::CloseHandle(in);
    if (!ok || bytes.size() <= kFileHeader || bytes[0] != 'B' || bytes[1] != 'M') return NULL;
    if (!platform::gdi::ReadBmp(bytes)) return NULL;
    HGLOBAL dib = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() - kFileHeader);
    if (!dib) return NULL;
    std::memcpy(::GlobalLock(dib), bytes.data() + kFileHeader, bytes.size() - kFileHeader);
    ::GlobalUnlock(dib);
    return dib;
}

void DestroyDIB(HGLOBAL dib) {
    if (dib) ::GlobalFree(dib);
}

int DIBWidth(HGLOBAL dib) {
    LONG w, h;
    WORD bits;
    DWORD colors, size;
    return Header(dib, w, h, bits, colors, size) ? static_cast<int>(w) : 0;
}

int DIBHeight(HGLOBAL dib) {
    LONG w, h;
    WORD bits;
    DWORD colors, size;
    return Header(dib, w, h, bits, colors, size) ? static_cast<int>(h) : 0;
}

HPALETTE CreateDIBPalette(HGLOBAL dib) {
    LONG w, h;
    WORD bits;
    DWORD colors, size;
    if (!Header(dib, w, h, bits, colors, size) || colors == 0) return NULL;
    std::span<const uint8_t> b = Bytes(dib);
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + colors * sizeof(PALETTEENTRY));
    auto* pal = reinterpret_cast<LOGPALETTE*>(storage.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(colors);
    for (DWORD i = 0; i < colors; ++i) {
        const uint8_t* q = b.data() + size + i * 4;  // blue, green, red, reserved
        pal->palPalEntry[i] = PALETTEENTRY{q[2], q[1], q[0], 0};
    }
    return ::CreatePalette(pal);
}

HBITMAP DIBToBitmap(HGLOBAL dib, HPALETTE) { return platform::gdi::LoadBitmapFromPackedDib(Bytes(dib)); }
