// The C run-time part: the Windows generator, paths with their part limits,
// per-drive current directories, ASCII case, numbers and multi-byte strings.
#include "text.h"
#include "win_path.h"

#include <winbase.h>
#include <wincrt.h>

#include <kernel/clock.h>

#include <cerrno>
#include <climits>
#include <cstring>

using namespace platform::kernel;

namespace {

thread_local uint32_t randState = 1;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Copies at most limit - 1 bytes and the terminator, never splitting a
// double-byte character.
void CopyPart(char* out, const char* from, size_t length, size_t limit) {
    if (!out) return;
    const platform::machine::CodePage& cp = MachineText();
    std::string_view part(from, length);
    size_t n = 0;
    while (n < part.size()) {
        size_t len = cp.CharLength(part, n);
        if (n + len > limit - 1) break;
        n += len;
    }
    std::memcpy(out, from, n);
    out[n] = '\0';
}

long long ParseDecimal(const char* text) {
    if (!text) return 0;
    while (IsBlank(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long v = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        v = v * 10 + (*text - '0');
        if (v > 0x80000000LL) v = 0x80000000LL;  // beyond any 32-bit value: stop growing
    }
    v = negative ? -v : v;
    return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

}  // namespace

int tw_crt_rand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFF);
}

int tw_crt_atoi(const char* text) { return static_cast<int>(ParseDecimal(text)); }
long tw_crt_atol(const char* text) { return static_cast<long>(ParseDecimal(text)); }

time_t tw_crt_time(time_t* out) {
    time_t now = static_cast<time_t>(platform::kernel::clock::Now() / 1000);
    if (out) *out = now;
    return now;
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    if (!path) path = "";
    const char* p = path;
    if (p[0] && p[1] == ':') {
        CopyPart(drive, p, 2, _MAX_DRIVE);
        p += 2;
    } else if (drive) {
        drive[0] = '\0';
    }
    // The last separator and the last dot after it, by whole characters.
    const platform::machine::CodePage& cp = MachineText();
    std::string_view rest(p);
    size_t lastSep = std::string_view::npos, lastDot = std::string_view::npos;
    for (size_t i = 0; i < rest.size();) {
        size_t n = cp.CharLength(rest, i);
        if (n == 1 && (rest[i] == '\\' || rest[i] == '/')) {
            lastSep = i;
            lastDot = std::string_view::npos;
        } else if (n == 1 && rest[i] == '.') {
            lastDot = i;
        }
        i += n;
    }
    size_t nameStart = lastSep == std::string_view::npos ? 0 : lastSep + 1;
    CopyPart(dir, p, nameStart, _MAX_DIR);
    size_t nameEnd = lastDot == std::string_view::npos ? rest.size() : lastDot;
    CopyPart(fname, p + nameStart, nameEnd - nameStart, _MAX_FNAME);
    CopyPart(ext, p + nameEnd, rest.size() - nameEnd, _MAX_EXT);
}

char* _fullpath(char* buffer, const char* relPath, size_t maxLength) {
    std::optional<std::string> full;
    try {
        full = FullPath(relPath && *relPath ? relPath : ".");
    } catch (const std::exception&) {
    }
    if (!full) {
        errno = ENOENT;
        return nullptr;
    }
    if (!buffer) {
        maxLength = std::max<size_t>(_MAX_PATH, full->size() + 1);
        buffer = static_cast<char*>(std::malloc(maxLength));
        if (!buffer) return nullptr;
    }
    if (full->size() + 1 > maxLength) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, full->c_str(), full->size() + 1);
    return buffer;
}

int _chdir(const char* dirName) {
    if (SetCurrentDirectory(dirName)) return 0;
    errno = ENOENT;
    return -1;
}

int _mkdir(const char* dirName) {
    if (CreateDirectory(dirName, nullptr)) return 0;
    switch (GetLastError()) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        errno = EACCES;
        break;
    default:
        errno = ENOENT;
        break;
    }
    return -1;
}

unsigned char* _mbsinc(const unsigned char* current) {
    return reinterpret_cast<unsigned char*>(CharNext(reinterpret_cast<const char*>(current)));
}

unsigned char* _mbschr(const unsigned char* text, unsigned int c) {
    for (const unsigned char* p = text;; p = _mbsinc(p)) {
        unsigned int ch = MachineText().IsLeadByte(*p) && p[1] ? (p[0] << 8 | p[1]) : *p;
        if (ch == c) return const_cast<unsigned char*>(p);
        if (*p == 0) return nullptr;
    }
}

int _mbsicmp(const unsigned char* a, const unsigned char* b) {
    for (;;) {
        unsigned x = *a, y = *b;
        bool leadX = MachineText().IsLeadByte(static_cast<BYTE>(x)) && a[1];
        bool leadY = MachineText().IsLeadByte(static_cast<BYTE>(y)) && b[1];
        if (leadX) x = x << 8 | a[1];
        else x = static_cast<unsigned char>(AsciiLower(static_cast<char>(x)));
        if (leadY) y = y << 8 | b[1];
        else y = static_cast<unsigned char>(AsciiLower(static_cast<char>(y)));
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
        a = _mbsinc(a);
        b = _mbsinc(b);
    }
}
