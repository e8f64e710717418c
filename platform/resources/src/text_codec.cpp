#include <resources/text_codec.h>

#include <winbase.h>

namespace platform::resources {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The host's WCHAR holds a whole character; surrogate pairs are joined.
std::wstring ToWide(std::u16string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        wide.push_back(static_cast<wchar_t>(c));
    }
    return wide;
}

}  // namespace

std::string NarrowText(std::u16string_view text)
{
    std::wstring wide = ToWide(text);
    if (wide.empty()) return {};
    int length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string NarrowTextWithin(std::u16string_view text, size_t maxBytes)
{
    // Most texts fit; only a cut one is converted character by character.
    std::string whole = NarrowText(text);
    if (whole.size() <= maxBytes) return whole;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t units = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
        std::string piece = NarrowText(text.substr(i, units));
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        i += units;
    }
    return out;
}

std::u16string WidenText(std::string_view text)
{
    if (text.empty()) return {};
    int length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
    std::u16string out;
    for (wchar_t w : wide) {
        char32_t c = static_cast<char32_t>(w);
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

}  // namespace platform::resources
