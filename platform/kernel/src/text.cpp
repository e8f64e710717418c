// Code pages, lead bytes, case and comparisons in the machine's code page,
// conversions to and from wide characters, and MulDiv.
#include "text.h"

#include "win_path.h"

#include <winbase.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace machine = platform::machine;
using namespace platform::kernel;

namespace platform::kernel {
namespace {

struct CaseTables {
    std::array<BYTE, 256> upper{}, lower{};
};

// Each single-byte character's cases, worked out once per code page from the
// character's Unicode case.
const CaseTables& TablesFor(const machine::CodePage& cp) {
    static std::mutex mutex;
    static std::map<UINT, std::unique_ptr<CaseTables>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[cp.Id()];
    if (!slot) {
        slot = std::make_unique<CaseTables>();
        for (int b = 0; b < 256; ++b) {
            slot->upper[b] = slot->lower[b] = static_cast<BYTE>(b);
            if (b < 0x80) {
                if (b >= 'a' && b <= 'z') slot->upper[b] = static_cast<BYTE>(b - 32);
                if (b >= 'A' && b <= 'Z') slot->lower[b] = static_cast<BYTE>(b + 32);
                continue;
            }
            if (cp.IsDoubleByte()) continue;  // only ASCII has case in the double-byte code pages
            char one = static_cast<char>(b);
            auto wide = cp.ToUnicode(std::string_view(&one, 1));
            if (!wide || wide->size() != 1) continue;
            char32_t up = machine::FoldUpper((*wide)[0]), low = machine::FoldLower((*wide)[0]);
            auto u = cp.FromUnicode(std::u32string_view(&up, 1));
            auto l = cp.FromUnicode(std::u32string_view(&low, 1));
            if (u && u->size() == 1) slot->upper[b] = static_cast<BYTE>((*u)[0]);
            if (l && l->size() == 1) slot->lower[b] = static_cast<BYTE>((*l)[0]);
        }
    }
    return *slot;
}

}  // namespace

const machine::CodePage& MachineText() {
    try {
        return TheMachine().Text();
    } catch (const std::exception&) {
        static const machine::CodePage fallback(1252);
        return fallback;
    }
}

namespace {

// The machine's tables, remembered per thread while the code page stays.
const CaseTables& Tables() {
    thread_local const CaseTables* tables = nullptr;
    thread_local UINT id = 0;
    const machine::CodePage& cp = MachineText();
    if (!tables || id != cp.Id()) {
        tables = &TablesFor(cp);
        id = cp.Id();
    }
    return *tables;
}

}  // namespace

BYTE UpperByte(BYTE b) { return Tables().upper[b]; }
BYTE LowerByte(BYTE b) { return Tables().lower[b]; }

}  // namespace platform::kernel

namespace {

const machine::CodePage& CodePageFor(UINT codePage) {
    if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == MachineText().Id()) return MachineText();
    static std::mutex mutex;
    static std::map<UINT, std::unique_ptr<machine::CodePage>> others;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = others[codePage];
    if (!slot) slot = std::make_unique<machine::CodePage>(codePage);
    return *slot;
}

DWORD ChangeCase(LPSTR text, DWORD length, bool upper) {
    const machine::CodePage& cp = MachineText();
    for (DWORD i = 0; i < length; ++i) {
        BYTE b = static_cast<BYTE>(text[i]);
        if (cp.IsLeadByte(b) && i + 1 < length) {
            ++i;  // a double-byte character keeps its case
            continue;
        }
        text[i] = static_cast<char>(upper ? UpperByte(b) : LowerByte(b));
    }
    return length;
}

// Sort weights in the spirit of Windows' string comparison: punctuation
// first, then digits, then letters without regard to case, then the rest.
unsigned Weight(BYTE b, BYTE up) {
    if (b < 0x80) {
        if (b >= '0' && b <= '9') return 0x100 + b;
        if (up >= 'A' && up <= 'Z') return 0x200 + up;
        return b;
    }
    return 0x300 + up;
}

int Compare(LPCSTR a, LPCSTR b, bool ignoreCase) {
    if (!a) a = "";
    if (!b) b = "";
    const auto* x = reinterpret_cast<const BYTE*>(a);
    const auto* y = reinterpret_cast<const BYTE*>(b);
    int caseOrder = 0;  // lower case first, at the first place the case differs
    const auto& upper = platform::kernel::Tables().upper;
    const auto& lower = platform::kernel::Tables().lower;
    for (;; ++x, ++y) {
        if (*x == 0 || *y == 0) {
            if (*x != *y) return *x == 0 ? -1 : 1;
            return ignoreCase ? 0 : caseOrder;
        }
        unsigned wx = Weight(*x, upper[*x]), wy = Weight(*y, upper[*y]);
        if (wx != wy) return wx < wy ? -1 : 1;
        if (!ignoreCase && caseOrder == 0 && *x != *y) caseOrder = lower[*x] == *x ? -1 : 1;
    }
}

}  // namespace

BOOL IsDBCSLeadByte(BYTE testChar) { return MachineText().IsLeadByte(testChar); }

LPSTR CharNext(LPCSTR current) {
    if (!current || !*current) return const_cast<LPSTR>(current);
    if (MachineText().IsLeadByte(static_cast<BYTE>(*current)) && current[1]) return const_cast<LPSTR>(current + 2);
    return const_cast<LPSTR>(current + 1);
}

LPSTR CharPrev(LPCSTR start, LPCSTR current) {
    if (!start || !current || current <= start) return const_cast<LPSTR>(start);
    // Lead bytes can only be told from trail bytes by walking from the start.
    LPCSTR p = start;
    for (;;) {
        LPCSTR next = CharNext(p);
        if (next >= current || next == p) return const_cast<LPSTR>(p);
        p = next;
    }
}

DWORD CharUpperBuff(LPSTR text, DWORD length) { return text ? ChangeCase(text, length, true) : 0; }

BOOL IsCharUpper(CHAR ch) {
    BYTE b = static_cast<BYTE>(ch);
    return LowerByte(b) != b;
}
BOOL IsCharLower(CHAR ch) {
    BYTE b = static_cast<BYTE>(ch);
    return UpperByte(b) != b;
}
BOOL IsCharAlpha(CHAR ch) { return IsCharUpper(ch) || IsCharLower(ch) || static_cast<BYTE>(ch) == 0xDF; }
BOOL IsCharAlphaNumeric(CHAR ch) { return IsCharAlpha(ch) || (ch >= '0' && ch <= '9'); }

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
    if (!dest || !src) return nullptr;
    return std::strcpy(dest, src);
}

int lstrcmp(LPCSTR a, LPCSTR b) { return Compare(a, b, false); }
int lstrcmpi(LPCSTR a, LPCSTR b) { return Compare(a, b, true); }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
    if (!multiByte || wideLength < 0 || (wide == nullptr && wideLength != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = multiByteLength < 0 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteLength);
    const machine::CodePage& cp = CodePageFor(codePage);
    std::u32string text;
    if (flags & MB_ERR_INVALID_CHARS) {
        auto exact = cp.ToUnicode(std::string_view(multiByte, n));
        if (!exact) {
            SetLastError(1113);  // ERROR_NO_UNICODE_TRANSLATION
            return 0;
        }
        text = *exact;
    } else {
        text = cp.ToUnicodeLossy(std::string_view(multiByte, n));
    }
    if (wideLength == 0) return static_cast<int>(text.size());
    if (text.size() > static_cast<size_t>(wideLength)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (size_t i = 0; i < text.size(); ++i) wide[i] = static_cast<WCHAR>(text[i]);
    return static_cast<int>(text.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideLength, LPSTR multiByte, int multiByteLength,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (!wide || multiByteLength < 0 || (multiByte == nullptr && multiByteLength != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = 0;
    if (wideLength < 0) {
        while (wide[n]) ++n;
        ++n;
    } else {
        n = static_cast<size_t>(wideLength);
    }
    const machine::CodePage& cp = CodePageFor(codePage);
    std::string out;
    bool usedDefault = false;
    for (size_t i = 0; i < n; ++i) {
        char32_t c = static_cast<char32_t>(wide[i]);
        auto one = cp.FromUnicode(std::u32string_view(&c, 1));
        if (one) {
            out += *one;
        } else {
            out += defaultChar ? std::string(defaultChar) : std::string("?");
            usedDefault = true;
        }
    }
    if (usedDefaultChar) *usedDefaultChar = usedDefault;
    if (multiByteLength == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(multiByteLength)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(multiByte, out.data(), out.size());
    return static_cast<int>(out.size());
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The exact product, rounded half away from zero, as Windows rounds.
    int64_t product = static_cast<int64_t>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    uint64_t p = product < 0 ? static_cast<uint64_t>(-product) : static_cast<uint64_t>(product);
    uint64_t d = denominator < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(denominator)) : static_cast<uint64_t>(denominator);
    uint64_t q = (p + d / 2) / d;
    if (q > (negative ? 0x80000000ULL : 0x7FFFFFFFULL)) return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(q)) : static_cast<int>(q);
}
