#include <resources/res_stream.h>

#include <resources/byte_view.h>
#include <resources/text_codec.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace platform::resources {
namespace {

// An entry header: DataSize, HeaderSize, type, name, (align 4), DataVersion,
// MemoryFlags, LanguageId, Version, Characteristics.
constexpr uint64_t kSizesBytes = 8;
constexpr uint64_t kTrailerBytes = 16;
constexpr uint64_t kTrailerFlagsOffset = 4;
constexpr uint64_t kTrailerLanguageOffset = 6;
// A type or name given by number: 0xFFFF then the id.
constexpr uint16_t kOrdinalMarker = 0xFFFF;

char16_t FoldUpper(char16_t c)
{
    // Windows folds resource names to upper case; ASCII and Latin-1 letters
    // cover the names a script can carry in practice.
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    return c;
}

std::u16string FoldName(std::u16string name)
{
    for (auto& c : name) c = FoldUpper(c);
    return name;
}

// Reads a type or name at offset, not past end; the offset moves past it.
bool ReadId(const ByteView& view, uint64_t& offset, uint64_t end, ResId& out)
{
    auto first = view.U16(offset);
    if (!first || offset + 2 > end) return false;
    if (*first == kOrdinalMarker) {
        auto id = view.U16(offset + 2);
        if (!id || offset + 4 > end) return false;
        out = ResId(*id);
        offset += 4;
        return true;
    }
    std::u16string name;
    for (;;) {
        if (offset + 2 > end) return false;
        auto unit = view.U16(offset);
        if (!unit) return false;
        offset += 2;
        if (*unit == 0) break;
        name.push_back(static_cast<char16_t>(*unit));
    }
    if (name.empty()) return false;  // an empty name names nothing
    out = ResId(std::move(name));
    return true;
}

bool AllZero(std::span<const BYTE> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0; });
}

}  // namespace

ResId::ResId(std::u16string name) : name_(FoldName(std::move(name))) {}

ResId ResId::FromApi(LPCSTR value)
{
    if (IS_INTRESOURCE(value)) return ResId(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(value)));
    if (value[0] == '#') {
        unsigned id = 0;
        const char* end = value + std::strlen(value);
        auto [ptr, ec] = std::from_chars(value + 1, end, id);
        if (ec == std::errc() && ptr == end && ptr != value + 1 && id <= 0xFFFF) return ResId(static_cast<WORD>(id));
    }
    return ResId(WidenText(value));
}

bool ResId::operator<(const ResId& other) const
{
    if (IsId() != other.IsId()) return IsId();
    if (IsId()) return id_ < other.id_;
    return name_ < other.name_;
}

ResParseResult ParseResStream(std::span<const BYTE> stream, const ResParseOptions& options)
{
    ResParseResult result;
    ByteView view(stream);
    uint64_t offset = 0;
    while (offset < view.Size()) {
        if (options.allowTrailingZeros && AllZero(stream.subspan(offset))) break;
        auto dataSize = view.U32(offset), headerSize = view.U32(offset + 4);
        if (!dataSize || !headerSize) {
            result.error = "entry header cut short";
            break;
        }
        uint64_t headerEnd = offset + *headerSize;
        if (*headerSize < kSizesBytes + 8 + kTrailerBytes || !view.Has(offset, *headerSize)) {
            result.error = "entry header size out of range";
            break;
        }
        ResEntry entry;
        uint64_t at = offset + kSizesBytes;
        if (!ReadId(view, at, headerEnd, entry.type) || !ReadId(view, at, headerEnd, entry.name)) {
            result.error = "entry type or name damaged";
            break;
        }
        at = AlignUp4(at);
        if (at + kTrailerBytes > headerEnd) {
            result.error = "entry header too small for its names";
            break;
        }
        entry.memoryFlags = *view.U16(at + kTrailerFlagsOffset);
        entry.language = *view.U16(at + kTrailerLanguageOffset);
        auto data = view.Sub(headerEnd, *dataSize);
        if (!data) {
            result.error = "entry data past the end";
            break;
        }
        entry.data = *data;
        // The stream opens with an empty entry of type 0 and name 0 that marks
        // the 32-bit form; it names no resource.
        bool marker = entry.type.IsId() && entry.type.Id() == 0 && entry.name.IsId() && entry.name.Id() == 0;
        if (!marker) result.entries.push_back(std::move(entry));
        // The last entry's padding may be missing; padding bytes carry nothing.
        offset = AlignUp4(headerEnd + *dataSize);
    }
    return result;
}

std::u16string StringOfBlock(std::span<const BYTE> block, UINT index)
{
    ByteView view(block);
    uint64_t offset = 0;
    for (UINT i = 0; i < index; ++i) {
        auto length = view.U16(offset);
        if (!length) return {};
        offset += 2 + 2 * uint64_t{*length};
    }
    auto length = view.U16(offset);
    if (!length || !view.Has(offset + 2, 2 * uint64_t{*length})) return {};
    std::u16string text(*length, u'\0');
    for (WORD i = 0; i < *length; ++i) text[i] = static_cast<char16_t>(*view.U16(offset + 2 + 2 * uint64_t{i}));
    return text;
}

const ResEntry* SelectLanguage(std::span<const ResEntry* const> candidates, WORD language)
{
    auto find = [&](auto predicate) -> const ResEntry* {
        for (const ResEntry* entry : candidates)
            if (predicate(entry->language)) return entry;
        return nullptr;
    };
    auto exactly = [&](WORD wanted) { return find([wanted](WORD l) { return l == wanted; }); };
    auto primary = [&](WORD wanted) { return find([wanted](WORD l) { return (l & 0x3FF) == (wanted & 0x3FF); }); };
    if (language != 0) {
        if (auto* e = exactly(language)) return e;
        if (auto* e = primary(language)) return e;
        return exactly(0);
    }
    for (WORD wanted : {WORD{0x0000}, WORD{0x0400}, WORD{0x0409}})
        if (auto* e = exactly(wanted)) return e;
    if (auto* e = primary(0x0009)) return e;
    return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace platform::resources
