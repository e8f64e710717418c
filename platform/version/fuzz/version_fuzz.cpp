// Fuzz target: finding the version resource in a PE, ELF or .res image, and
// reading its blocks through the public query function. The input is also
// taken as a version resource itself, so that the block reader meets raw damage.
#include "fuzz_machine.h"

#include <winver.h>

#include <version/version_block.h>
#include <version/version_buffer.h>
#include <version/version_source.h>

#include <cstdint>
#include <string>

namespace {

void Query(std::span<const BYTE> resource)
{
    auto buffer = platform::version::MakeVersionBuffer(resource);
    if (!buffer) return;
    void* value = nullptr;
    UINT length = 0;
    VerQueryValue(buffer->data(), "\\", &value, &length);
    VerQueryValue(buffer->data(), "\\VarFileInfo\\Translation", &value, &length);
    auto root = platform::version::ParseVersionResource(*buffer);
    if (!root) return;
    // Every block two levels below the root, as string tables hold their strings.
    for (const auto& info : root->children)
        for (const auto& table : info.children)
            for (const auto& entry : table.children) {
                std::string path = "\\" + std::string(info.key.begin(), info.key.end()) + "\\" +
                                   std::string(table.key.begin(), table.key.end()) + "\\" +
                                   std::string(entry.key.begin(), entry.key.end());
                for (char& c : path) if (c == 0) c = '?';
                VerQueryValue(buffer->data(), path.c_str(), &value, &length);
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const BYTE> bytes(data, size);
    if (auto resource = platform::version::VersionResourceOf(bytes)) Query(*resource);
    Query(bytes);
    return 0;
}
