#include "machine/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace platform::machine {
namespace {

// Code page 1252 differs from Latin-1 only in 0x80..0x9F; the five holes map
// to the C1 controls of the same value, as Windows maps them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<std::string> Iconv(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(in.size() * 4 + 16, '\0');
    char* inp = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outp = out.data();
    size_t outLeft = out.size();
    bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) &&
              iconv(cd, nullptr, nullptr, &outp, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string IconvName(UINT id) {
    return id == 932 ? "WINDOWS-31J" : "CP" + std::to_string(id);
}

std::u32string FromUtf32le(const std::string& bytes) {
    std::u32string out;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        out.push_back(static_cast<char32_t>(static_cast<BYTE>(bytes[i]) | static_cast<BYTE>(bytes[i + 1]) << 8 |
                                            static_cast<BYTE>(bytes[i + 2]) << 16 |
                                            static_cast<uint32_t>(static_cast<BYTE>(bytes[i + 3])) << 24));
    }
    return out;
}

std::string ToUtf32le(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<char>((c >> s) & 0xFF));
    }
    return out;
}

}  // namespace

CodePage::CodePage(UINT id) : id_(id) {
    switch (id) {
    case 932: lead_[0] = 0x81; lead_[1] = 0x9F; lead_[2] = 0xE0; lead_[3] = 0xFC; break;
    case 936: case 949: case 950: lead_[0] = 0x81; lead_[1] = 0xFE; break;
    default: break;
    }
}

size_t CodePage::CharLength(std::string_view text, size_t i) const {
    if (i + 1 < text.size() && IsLeadByte(static_cast<BYTE>(text[i])) && text[i + 1] != '\0') return 2;
    return 1;
}

std::optional<std::u32string> CodePage::ToUnicode(std::string_view text) const {
    if (id_ == Utf8) return DecodeUtf8(text);
    if (id_ == 1252) {
        std::u32string out;
        out.reserve(text.size());
        for (char ch : text) {
            BYTE b = static_cast<BYTE>(ch);
            out.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
        }
        return out;
    }
    auto bytes = Iconv("UTF-32LE", IconvName(id_).c_str(), text);
    if (!bytes) return std::nullopt;
    return FromUtf32le(*bytes);
}

std::optional<std::string> CodePage::FromUnicode(std::u32string_view text) const {
    if (id_ == Utf8) return EncodeUtf8(text);
    if (id_ == 1252) {
        std::string out;
        out.reserve(text.size());
        for (char32_t c : text) {
            if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
                out.push_back(static_cast<char>(c));
                continue;
            }
            int found = -1;
            for (int i = 0; i < 32; ++i) {
                if (kCp1252High[i] == c) found = i;
            }
            if (found < 0) return std::nullopt;
            out.push_back(static_cast<char>(0x80 + found));
        }
        return out;
    }
    return Iconv(IconvName(id_).c_str(), "UTF-32LE", ToUtf32le(text));
}

std::optional<std::string> CodePage::ToUtf8(std::string_view text) const {
    auto wide = ToUnicode(text);
    if (!wide) return std::nullopt;
    return EncodeUtf8(*wide);
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8) const {
    auto wide = DecodeUtf8(utf8);
    if (!wide) return std::nullopt;
    return FromUnicode(*wide);
}

std::u32string CodePage::ToUnicodeLossy(std::string_view text) const {
    if (auto all = ToUnicode(text)) return *all;
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = CharLength(text, i);
        auto one = ToUnicode(text.substr(i, n));
        if (one && !one->empty()) out += *one;
        else out.push_back(U'?');
        i += n;
    }
    return out;
}

std::string CodePage::FromUnicodeLossy(std::u32string_view text) const {
    if (auto all = FromUnicode(text)) return *all;
    std::string out;
    for (char32_t c : text) {
        auto one = FromUnicode(std::u32string_view(&c, 1));
        out += one ? *one : std::string("?");
    }
    return out;
}

std::optional<std::u32string> DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        BYTE b = static_cast<BYTE>(s[i]);
        int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (n < 0) return std::nullopt;
        char32_t c = n == 0 ? b : b & (0x3F >> n);
        for (int k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return std::nullopt;
            BYTE t = static_cast<BYTE>(s[i + k]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            c = c << 6 | (t & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += n + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t FoldUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        bool oddIsLower = !((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E));
        if (c == 0x17F) return U'S';
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178) return c == 0x131 ? U'I' : c;
        if (oddIsLower ? (c & 1) : !(c & 1)) return c - 1;
        return c;
    }
    if ((c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)) return c - 32;
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

char32_t FoldLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x138 || c == 0x149) return c == 0x130 ? U'i' : c;
        bool oddIsLower = !((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E));
        if (oddIsLower ? !(c & 1) : (c & 1)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

bool EqualsFolded(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldUpper(a[i]) != FoldUpper(b[i])) return false;
    }
    return true;
}

}  // namespace platform::machine
