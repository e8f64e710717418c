// The public version functions; the buffer they share is described in
// version/version_buffer.h.
#include <winver.h>

#include <winbase.h>
#include <winerror.h>

#include <resources/byte_view.h>
#include <resources/module_table.h>
#include <resources/text_codec.h>
#include <version/version_block.h>
#include <version/version_buffer.h>
#include <version/version_source.h>

#include <cstring>
#include <filesystem>

namespace ver = platform::version;
namespace res = platform::resources;

namespace {

constexpr size_t kFixedInfoBytes = 52;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BDu;

// The version resource of a loaded module of ours known by that Windows name
// (a program started from the build tree has a name on the machine, but no file).
std::optional<std::vector<BYTE>> LoadedModuleVersion(LPCSTR fileName)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathName(fileName, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return std::nullopt;
    for (HMODULE module : res::ResourceModules()) {
        char name[MAX_PATH];
        DWORD n = GetModuleFileName(module, name, sizeof name);
        if (n == 0 || n >= sizeof name || lstrcmpi(name, full) != 0) continue;
        auto data = res::FindResourceData(module, VS_FILE_INFO, MAKEINTRESOURCE(VS_VERSION_INFO));
        return data ? ver::MakeVersionBuffer(*data) : std::nullopt;
    }
    return std::nullopt;
}

// The buffer for the version resource of a file; nothing, with the last error
// set, when there is none.
std::optional<std::vector<BYTE>> VersionBufferOf(LPCSTR fileName)
{
    auto fail = [](DWORD error) -> std::optional<std::vector<BYTE>> {
        SetLastError(error);
        return std::nullopt;
    };
    if (!fileName) return fail(ERROR_INVALID_PARAMETER);
    auto host = ver::HostPathOf(fileName);
    if (!host) {
        if (auto loaded = LoadedModuleVersion(fileName)) return loaded;
        return fail(ERROR_PATH_NOT_FOUND);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(*host, error)) {
        if (fileName[0] != '/')
            if (auto loaded = LoadedModuleVersion(fileName)) return loaded;
        return fail(ERROR_FILE_NOT_FOUND);
    }
    auto resource = ver::ReadVersionResource(*host);
    auto buffer = resource ? ver::MakeVersionBuffer(*resource) : std::nullopt;
    if (!buffer) return fail(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return buffer;
}

}  // namespace

DWORD WINAPI GetFileVersionInfoSize(LPCSTR lptstrFilename, LPDWORD lpdwHandle)
{
    if (lpdwHandle) *lpdwHandle = 0;
    auto buffer = VersionBufferOf(lptstrFilename);
    return buffer ? static_cast<DWORD>(buffer->size()) : 0;
}

BOOL WINAPI GetFileVersionInfo(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData)
{
    if (!lpData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto buffer = VersionBufferOf(lptstrFilename);
    // VerQueryValue knows the buffer only by the resource's own length and
    // writes strings into the conversion area after it, so a buffer smaller
    // than the size GetFileVersionInfoSize gave is refused, not filled in part.
    if (!buffer) return FALSE;
    if (dwLen < buffer->size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpData, buffer->data(), buffer->size());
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
    // A resource straight from LockResource has no conversion area.
    size_t aligned = res::AlignUp4(length);
    if (std::memcmp(base + aligned, ver::kConversionAreaMark, sizeof ver::kConversionAreaMark) != 0) return FALSE;
    BYTE* slot = buffer + aligned + sizeof ver::kConversionAreaMark + block->valueOffset;
    size_t room = std::max<size_t>(block->value.size(), 1);
    std::string text = res::NarrowTextWithin(ver::TextOf(*block), room - 1);
    std::memcpy(slot, text.data(), text.size());
    slot[text.size()] = 0;
    *lplpBuffer = slot;
    if (puLen) *puLen = static_cast<UINT>(text.size() + 1);
    return TRUE;
}
