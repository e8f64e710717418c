#include <resources/text_codec.h>

#include <atomic>

namespace platform::resources {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined
// map to the C1 control of the same number, as Windows maps them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::atomic<std::string (*)(std::u16string_view)> g_narrow{nullptr};
std::atomic<std::u16string (*)(std::string_view)> g_widen{nullptr};

}  // namespace

void SetTextCodec(const TextCodec& codec)
{
    g_narrow = codec.narrow;
    g_widen = codec.widen;
}

std::string NarrowText(std::u16string_view text)
{
    auto narrow = g_narrow.load();
    return narrow ? narrow(text) : NarrowCp1252(text);
}

std::string NarrowTextWithin(std::u16string_view text, size_t maxBytes)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
        size_t units = pair ? 2 : 1;
        std::string piece = NarrowText(text.substr(i, units));
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        i += units;
    }
    return out;
}

std::u16string WidenText(std::string_view text)
{
    auto widen = g_widen.load();
    return widen ? widen(text) : WidenCp1252(text);
}

std::string NarrowCp1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == c) mapped = static_cast<char>(0x80 + k);
        // A surrogate pair is one character, and one '?'.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        out.push_back(mapped);
    }
    return out;
}

std::u16string WidenCp1252(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out.push_back(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char16_t>(c));
    return out;
}

}  // namespace platform::resources
