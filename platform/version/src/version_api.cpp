// The public version functions.
//
// The buffer GetFileVersionInfo fills holds the version resource as the file
// has it (its root block's length, R bytes), then, from the next 4-byte
// boundary A, a 4-byte mark and a conversion area of A + 4 bytes. VerQueryValue
// converts a UTF-16 string value into the machine's code page in that area, at
// the string's own offset: a string of n UTF-16 units takes 2n bytes in the
// resource, and its code-page form never more, so conversions never overlap
// and live as long as the caller's buffer.
#include <winver.h>

#include <resources/byte_view.h>
#include <resources/text_codec.h>
#include <version/version_block.h>
#include <version/version_source.h>

#include <cstring>

namespace ver = platform::version;
namespace res = platform::resources;

namespace {

constexpr BYTE kAreaMark[4] = {'T', 'W', 'V', 'A'};
constexpr size_t kFixedInfoBytes = 52;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BDu;

size_t BufferSize(size_t resourceLength)
{
    size_t aligned = res::AlignUp4(resourceLength);
    return aligned + sizeof kAreaMark + aligned + 4;
}

// The version resource of a file, cut to its root block's length; nothing when
// there is none or its root is damaged.
std::optional<std::vector<BYTE>> VersionOf(LPCSTR fileName)
{
    if (!fileName) return std::nullopt;
    auto host = ver::HostPathOf(fileName);
    if (!host) return std::nullopt;
    auto resource = ver::ReadVersionResource(*host);
    if (!resource) return std::nullopt;
    size_t length = ver::DeclaredLength(*resource);
    if (length > resource->size()) return std::nullopt;
    resource->resize(length);
    if (!ver::ParseVersionResource(*resource)) return std::nullopt;
    return resource;
}

}  // namespace

DWORD WINAPI GetFileVersionInfoSize(LPCSTR lptstrFilename, LPDWORD lpdwHandle)
{
    if (lpdwHandle) *lpdwHandle = 0;
    auto resource = VersionOf(lptstrFilename);
    return resource ? static_cast<DWORD>(BufferSize(resource->size())) : 0;
}

BOOL WINAPI GetFileVersionInfo(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData)
{
    if (!lpData) return FALSE;
    auto resource = VersionOf(lptstrFilename);
    // VerQueryValue knows the buffer only by the resource's own length and
    // writes strings into the conversion area after it, so a buffer smaller
    // than the size GetFileVersionInfoSize gave is refused, not filled in part.
    size_t full = BufferSize(resource ? resource->size() : 0);
    if (!resource || dwLen < full) return FALSE;
    auto* out = static_cast<BYTE*>(lpData);
    std::memset(out, 0, full);
    std::memcpy(out, resource->data(), resource->size());
    std::memcpy(out + res::AlignUp4(resource->size()), kAreaMark, sizeof kAreaMark);
    return TRUE;
}

BOOL WINAPI VerQueryValue(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen)
{
    if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
    auto* base = static_cast<const BYTE*>(pBlock);
    size_t length = base[0] | base[1] << 8;
    std::span<const BYTE> resource(base, length);
    auto root = ver::ParseVersionResource(resource);
    if (!root) return FALSE;
    std::u16string path = res::WidenText(lpSubBlock);
    const ver::VersionBlock* block = ver::FindBlock(*root, path);
    if (!block) return FALSE;

    auto* buffer = const_cast<BYTE*>(base);
    if (block == &*root) {
        res::ByteView fixed(block->value);
        if (block->value.size() < kFixedInfoBytes || fixed.U32(0) != kFixedInfoSignature) return FALSE;
        *lplpBuffer = buffer + block->valueOffset;
        if (puLen) *puLen = static_cast<UINT>(kFixedInfoBytes);
        return TRUE;
    }
    if (!block->text) {
        *lplpBuffer = buffer + block->valueOffset;
        if (puLen) *puLen = static_cast<UINT>(block->value.size());
        return TRUE;
    }
    size_t aligned = res::AlignUp4(length);
    if (std::memcmp(base + aligned, kAreaMark, sizeof kAreaMark) != 0) return FALSE;
    BYTE* slot = buffer + aligned + sizeof kAreaMark + block->valueOffset;
    size_t room = std::max<size_t>(block->value.size(), 1);
    std::string text = res::NarrowTextWithin(ver::TextOf(*block), room - 1);
    std::memcpy(slot, text.data(), text.size());
    slot[text.size()] = 0;
    *lplpBuffer = slot;
    if (puLen) *puLen = static_cast<UINT>(text.size() + 1);
    return TRUE;
}
