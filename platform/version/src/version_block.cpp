#include <version/version_block.h>

#include <resources/byte_view.h>

namespace platform::version {
namespace {

using resources::AlignUp4;
using resources::ByteView;

constexpr uint64_t kHeaderBytes = 6;  // wLength, wValueLength, wType
constexpr uint16_t kTextType = 1;
// Deeper than any writer nests (root, StringFileInfo, table, string), with room.
constexpr int kMaxDepth = 8;
constexpr std::u16string_view kRootKey = u"VS_VERSION_INFO";

std::optional<VersionBlock> ParseBlock(const ByteView& view, uint64_t offset, uint64_t end, int depth, uint64_t& length)
{
    if (depth > kMaxDepth || offset + kHeaderBytes > end) return std::nullopt;
    auto wLength = view.U16(offset), wValueLength = view.U16(offset + 2), wType = view.U16(offset + 4);
    if (!wLength || !wValueLength || !wType) return std::nullopt;
    uint64_t blockEnd = offset + *wLength;
    if (*wLength < kHeaderBytes || blockEnd > end) return std::nullopt;

    VersionBlock block;
    block.text = *wType == kTextType;
    uint64_t at = offset + kHeaderBytes;
    for (;;) {
        if (at + 2 > blockEnd) return std::nullopt;  // a key without its terminator
        char16_t unit = static_cast<char16_t>(*view.U16(at));
        at += 2;
        if (unit == 0) break;
        block.key.push_back(unit);
    }
    uint64_t valueStart = std::min(AlignUp4(at), blockEnd);
    // Text lengths count characters; writers that counted bytes are cut to the block.
    uint64_t valueBytes = block.text ? 2 * uint64_t{*wValueLength} : *wValueLength;
    valueBytes = std::min(valueBytes, blockEnd - valueStart);
    block.valueOffset = valueStart;
    block.value = *view.Sub(valueStart, valueBytes);

    uint64_t child = AlignUp4(valueStart + valueBytes);
    while (child + kHeaderBytes <= blockEnd) {
        uint64_t childLength = 0;
        auto parsed = ParseBlock(view, child, blockEnd, depth + 1, childLength);
        if (!parsed) break;
        block.children.push_back(std::move(*parsed));
        child = AlignUp4(child + childLength);
    }
    length = *wLength;
    return block;
}

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameKey(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

}  // namespace

std::optional<VersionBlock> ParseVersionResource(std::span<const BYTE> resource)
{
    ByteView view(resource);
    uint64_t length = 0;
    auto root = ParseBlock(view, 0, view.Size(), 0, length);
    if (!root || root->key != kRootKey) return std::nullopt;
    return root;
}

size_t DeclaredLength(std::span<const BYTE> resource)
{
    return ByteView(resource).U16(0).value_or(0);
}

const VersionBlock* FindBlock(const VersionBlock& root, std::u16string_view path)
{
    const VersionBlock* block = &root;
    while (!path.empty()) {
        size_t start = path.find_first_not_of(u'\\');
        if (start == std::u16string_view::npos) break;
        path.remove_prefix(start);
        size_t stop = std::min(path.find(u'\\'), path.size());
        std::u16string_view key = path.substr(0, stop);
        path.remove_prefix(stop);
        const VersionBlock* next = nullptr;
        for (const VersionBlock& child : block->children)
            if (SameKey(child.key, key)) { next = &child; break; }
        if (!next) return nullptr;
        block = next;
    }
    return block;
}

std::u16string TextOf(const VersionBlock& block)
{
    std::u16string text;
    ByteView view(block.value);
    for (uint64_t at = 0; at + 2 <= view.Size(); at += 2) {
        char16_t unit = static_cast<char16_t>(*view.U16(at));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

}  // namespace platform::version
