// wsprintf as Windows formats: no floating point, no "*" widths, a long of
// 32 bits, and at most 1024 characters with the terminator.
#include "text.h"

#include <winbase.h>

#include <cstdarg>
#include <cstring>
#include <string>

namespace {

constexpr size_t kLimit = 1024;

std::string Digits(uint64_t v, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), set[v % base]);
        v /= base;
    } while (v);
    return s;
}

std::string Narrow(const wchar_t* w, int precision) {
    std::u32string text;
    for (; *w && (precision < 0 || static_cast<int>(text.size()) < precision); ++w) text.push_back(static_cast<char32_t>(*w));
    return platform::kernel::MachineText().FromUnicodeLossy(text);
}

}  // namespace

int wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
    if (!buffer || !format) return 0;
    std::string out;
    for (const char* f = format; *f && out.size() < kLimit - 1; ++f) {
        if (*f != '%') {
            out.push_back(*f);
            continue;
        }
        ++f;
        bool left = false, zero = false, alt = false;
        for (;; ++f) {
            if (*f == '-') left = true;
            else if (*f == '0') zero = true;
            else if (*f == '#') alt = true;
            else break;
        }
        int width = 0, precision = -1;
        while (*f >= '0' && *f <= '9') width = width * 10 + (*f++ - '0');
        if (*f == '.') {
            precision = 0;
            ++f;
            while (*f >= '0' && *f <= '9') precision = precision * 10 + (*f++ - '0');
        }
        enum { Default, Short, Long, Wide64 } size = Default;
        if (*f == 'l' || *f == 'L') {
            size = Long;
            ++f;
        } else if (*f == 'h') {
            size = Short;
            ++f;
        } else if (f[0] == 'I' && f[1] == '6' && f[2] == '4') {
            size = Wide64;
            f += 3;
        }
        if (!*f) break;
        std::string field;
        bool numeric = false, negative = false;
        switch (*f) {
        case 'c':
        case 'C':
            if ((*f == 'C' && size != Short) || size == Long) {
                wchar_t w[2] = {static_cast<wchar_t>(va_arg(args, int)), 0};
                field = Narrow(w, -1);
            } else {
                field.push_back(static_cast<char>(va_arg(args, int)));
            }
            break;
        case 's':
        case 'S': {
            bool wide = (*f == 'S' && size != Short) || (*f == 's' && size == Long);
            if (wide) {
                const wchar_t* w = va_arg(args, const wchar_t*);
                field = w ? Narrow(w, precision) : "(null)";
            } else {
                const char* s = va_arg(args, const char*);
                field = s ? std::string(s) : "(null)";
                if (precision >= 0 && field.size() > static_cast<size_t>(precision)) field.resize(precision);
            }
            break;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': {
            numeric = true;
            bool isSigned = *f == 'd' || *f == 'i';
            uint64_t magnitude;
            if (size == Wide64) {
                int64_t v = va_arg(args, int64_t);
                negative = isSigned && v < 0;
                magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            } else {
                int32_t v = static_cast<int32_t>(va_arg(args, int));
                if (size == Short) v = isSigned ? static_cast<int16_t>(v) : static_cast<uint16_t>(v);
                negative = isSigned && v < 0;
                magnitude = negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v))
                                     : static_cast<uint64_t>(static_cast<uint32_t>(v));
            }
            unsigned base = (*f == 'x' || *f == 'X') ? 16 : 10;
            field = Digits(magnitude, base, *f == 'X');
            if (precision >= 0 && field.size() < static_cast<size_t>(precision)) {
                field.insert(0, precision - field.size(), '0');
            }
            if (alt && base == 16 && magnitude != 0) field.insert(0, *f == 'X' ? "0X" : "0x");
            if (negative) field.insert(0, "-");
            break;
        }
        case 'p':
            field = Digits(reinterpret_cast<uintptr_t>(va_arg(args, void*)), 16, true);
            field.insert(0, 16 - std::min<size_t>(16, field.size()), '0');
            break;
        default:
            field.push_back(*f);  // "%%" and unknown types stand for themselves
            break;
        }
        if (static_cast<int>(field.size()) < width) {
            size_t pad = width - field.size();
            if (left) {
                field.append(pad, ' ');
            } else if (zero && numeric && precision < 0) {
                size_t at = negative ? 1 : (field.size() > 1 && (field[1] == 'x' || field[1] == 'X') ? 2 : 0);
                field.insert(at, pad, '0');
            } else {
                field.insert(0, pad, ' ');
            }
        }
        out += field;
    }
    if (out.size() > kLimit - 1) out.resize(kLimit - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int>(out.size());
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = wvsprintf(buffer, format, args);
    va_end(args);
    return n;
}
