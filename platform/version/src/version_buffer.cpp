#include <version/version_buffer.h>

#include <resources/byte_view.h>
#include <version/version_block.h>

#include <cstring>

namespace platform::version {

std::optional<std::vector<BYTE>> MakeVersionBuffer(std::span<const BYTE> resource)
{
    size_t length = DeclaredLength(resource);
    if (length > resource.size()) return std::nullopt;
    resource = resource.first(length);
    if (!ParseVersionResource(resource)) return std::nullopt;
    size_t aligned = resources::AlignUp4(length);
    std::vector<BYTE> buffer(aligned + sizeof kConversionAreaMark + aligned + 4, 0);
    std::memcpy(buffer.data(), resource.data(), length);
    std::memcpy(buffer.data() + aligned, kConversionAreaMark, sizeof kConversionAreaMark);
    return buffer;
}

}  // namespace platform::version
