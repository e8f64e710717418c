#include <version/version_source.h>

#include <machine/machine.h>
#include <resources/byte_view.h>
#include <resources/module_registration.h>
#include <resources/res_stream.h>

#include <winbase.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform::version {
namespace {

using resources::ByteView;

constexpr WORD kVersionType = 16;
constexpr WORD kVersionName = 1;

// PE: the MZ header points at the "PE\0\0" signature; the COFF header follows,
// then the optional header with its data directories, then the section table.
constexpr uint16_t kMzMagic = 0x5A4D;
constexpr uint64_t kPeOffsetField = 0x3C;
constexpr uint32_t kPeSignature = 0x00004550;
constexpr uint64_t kCoffSectionCount = 2;
constexpr uint64_t kCoffOptionalSize = 16;
constexpr uint64_t kCoffBytes = 20;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint64_t kPe32DirectoryCount = 92, kPe32Directories = 96;
constexpr uint64_t kPe32PlusDirectoryCount = 108, kPe32PlusDirectories = 112;
constexpr uint32_t kResourceDirectory = 2;
constexpr uint64_t kSectionBytes = 40;
constexpr uint64_t kSectionAddress = 12, kSectionRawSize = 16, kSectionRawPointer = 20;
// Resource directory: a 16-byte table header with the counts of named and id
// entries at 12 and 14, then 8-byte entries (name or id, data or subdirectory).
constexpr uint64_t kDirectoryBytes = 16, kDirectoryNamedCount = 12, kDirectoryIdCount = 14;
constexpr uint64_t kDirectoryEntryBytes = 8;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint64_t kDataEntryBytes = 16;

// ELF: identification, then the section header table named by the file header.
constexpr BYTE kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr uint64_t kElfClass = 4, kElfData = 5;
constexpr BYTE kElfClass32 = 1, kElfClass64 = 2, kElfLittleEndian = 1;
constexpr uint32_t kSectionNoBits = 8;

// The first entry of every 32-bit .res stream: sizes 0 and 32, type 0, name 0.
constexpr BYTE kResMarker[16] = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};

// Files larger than this are not executables of this system.
constexpr uintmax_t kMaxFileBytes = 256u << 20;

struct PeImage {
    ByteView file;
    uint64_t sections = 0;
    uint16_t sectionCount = 0;

    // The file bytes of [rva, rva + length), when one section's raw data holds them.
    std::optional<uint64_t> FileOffset(uint32_t rva, uint64_t length) const
    {
        for (uint16_t i = 0; i < sectionCount; ++i) {
            uint64_t s = sections + i * kSectionBytes;
            auto address = file.U32(s + kSectionAddress), rawSize = file.U32(s + kSectionRawSize);
            auto rawPointer = file.U32(s + kSectionRawPointer);
            if (!address || !rawSize || !rawPointer) return std::nullopt;
            if (rva < *address || rva - *address >= *rawSize) continue;
            uint64_t inSection = rva - *address;
            if (length > *rawSize - inSection) return std::nullopt;
            uint64_t offset = uint64_t{*rawPointer} + inSection;
            if (!file.Has(offset, length)) return std::nullopt;
            return offset;
        }
        return std::nullopt;
    }
};

// The OffsetToData field of the entry of one directory chosen by pick, which
// sees every entry's id (or nothing for a named entry) and returns its choice.
template <typename Pick>
std::optional<uint32_t> ChooseEntry(const ByteView& tree, uint64_t directory, Pick pick)
{
    auto named = tree.U16(directory + kDirectoryNamedCount), ids = tree.U16(directory + kDirectoryIdCount);
    if (!named || !ids) return std::nullopt;
    uint64_t count = uint64_t{*named} + *ids;
    if (!tree.Has(directory + kDirectoryBytes, count * kDirectoryEntryBytes)) return std::nullopt;
    std::vector<std::optional<WORD>> keys;
    keys.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        uint32_t name = *tree.U32(directory + kDirectoryBytes + i * kDirectoryEntryBytes);
        keys.push_back(name & kHighBit ? std::nullopt : std::optional<WORD>(static_cast<WORD>(name)));
    }
    auto chosen = pick(keys);
    if (!chosen) return std::nullopt;
    return *tree.U32(directory + kDirectoryBytes + *chosen * kDirectoryEntryBytes + 4);
}

std::optional<size_t> FindId(const std::vector<std::optional<WORD>>& keys, WORD id)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == id) return i;
    return std::nullopt;
}

bool StartsWith(std::span<const BYTE> bytes, std::span<const BYTE> prefix)
{
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

std::optional<std::span<const BYTE>> PeVersionResource(std::span<const BYTE> image)
{
    PeImage pe{ByteView(image)};
    const ByteView& file = pe.file;
    if (file.U16(0) != kMzMagic) return std::nullopt;
    auto peOffset = file.U32(kPeOffsetField);
    if (!peOffset || file.U32(*peOffset) != kPeSignature) return std::nullopt;
    uint64_t coff = uint64_t{*peOffset} + 4;
    auto sectionCount = file.U16(coff + kCoffSectionCount), optionalSize = file.U16(coff + kCoffOptionalSize);
    if (!sectionCount || !optionalSize) return std::nullopt;
    uint64_t optional = coff + kCoffBytes;
    auto magic = file.U16(optional);
    uint64_t countField, directories;
    if (magic == kPe32Magic) {
        countField = kPe32DirectoryCount, directories = kPe32Directories;
    } else if (magic == kPe32PlusMagic) {
        countField = kPe32PlusDirectoryCount, directories = kPe32PlusDirectories;
    } else {
        return std::nullopt;
    }
    auto directoryCount = file.U32(optional + countField);
    uint64_t resourceField = directories + kResourceDirectory * 8;
    if (!directoryCount || *directoryCount <= kResourceDirectory || resourceField + 8 > *optionalSize) return std::nullopt;
    auto resourceRva = file.U32(optional + resourceField);
    if (!resourceRva || *resourceRva == 0) return std::nullopt;
    pe.sections = optional + *optionalSize;
    pe.sectionCount = *sectionCount;

    // The tree's offsets count from its root; it lies in one section.
    auto root = pe.FileOffset(*resourceRva, kDirectoryBytes);
    if (!root) return std::nullopt;
    ByteView tree(image.subspan(*root));

    auto type = ChooseEntry(tree, 0, [](const auto& keys) { return FindId(keys, kVersionType); });
    if (!type || !(*type & kHighBit)) return std::nullopt;
    auto name = ChooseEntry(tree, *type & ~kHighBit, [](const auto& keys) {
        auto found = FindId(keys, kVersionName);
        return found ? found : (keys.empty() ? std::nullopt : std::optional<size_t>(0));
    });
    if (!name || !(*name & kHighBit)) return std::nullopt;
    auto language = ChooseEntry(tree, *name & ~kHighBit, [](const auto& keys) -> std::optional<size_t> {
        for (WORD preferred : {WORD{0x0000}, WORD{0x0409}})
            if (auto found = FindId(keys, preferred)) return found;
        return keys.empty() ? std::nullopt : std::optional<size_t>(0);
    });
    if (!language || (*language & kHighBit) || !tree.Has(*language, kDataEntryBytes)) return std::nullopt;
    uint32_t dataRva = *tree.U32(*language), dataSize = *tree.U32(*language + 4);
    auto data = pe.FileOffset(dataRva, dataSize);
    if (!data) return std::nullopt;
    return image.subspan(*data, dataSize);
}

std::optional<std::span<const BYTE>> ResVersionResource(std::span<const BYTE> stream, bool allowTrailingZeros)
{
    // Entries read before damage still count, as a loader would have them.
    auto parsed = resources::ParseResStream(stream, {.allowTrailingZeros = allowTrailingZeros});
    std::vector<const resources::ResEntry*> named, any;
    for (const auto& entry : parsed.entries) {
        if (!entry.type.IsId() || entry.type.Id() != kVersionType) continue;
        any.push_back(&entry);
        if (entry.name.IsId() && entry.name.Id() == kVersionName) named.push_back(&entry);
    }
    if (named.empty() && !any.empty()) {
        // Another name than 1: take the first name there is, in all its languages.
        for (const auto* entry : any)
            if (entry->name == any.front()->name) named.push_back(entry);
    }
    const resources::ResEntry* chosen = resources::SelectLanguage(named, 0);
    if (!chosen) return std::nullopt;
    return chosen->data;
}

std::optional<std::span<const BYTE>> ElfSection(std::span<const BYTE> image, std::string_view name)
{
    ByteView file(image);
    if (!StartsWith(image, kElfMagic) || file.U8(kElfData) != kElfLittleEndian) return std::nullopt;
    auto elfClass = file.U8(kElfClass);
    bool wide = elfClass == kElfClass64;
    if (!wide && elfClass != kElfClass32) return std::nullopt;
    // An address-sized field: 8 bytes in a 64-bit file, 4 in a 32-bit one.
    auto address = [&](uint64_t offset) -> std::optional<uint64_t> {
        if (wide) return file.U64(offset);
        auto value = file.U32(offset);
        return value ? std::optional<uint64_t>(*value) : std::nullopt;
    };
    // Offsets of the file header's fields and of a section header's, per class.
    auto shoff = address(wide ? 0x28 : 0x20);
    auto shentsize = file.U16(wide ? 0x3A : 0x2E), shnum = file.U16(wide ? 0x3C : 0x30), shstrndx = file.U16(wide ? 0x3E : 0x32);
    if (!shoff || !shentsize || !shnum || !shstrndx || *shentsize < (wide ? 64 : 40)) return std::nullopt;
    auto section = [&](uint64_t i, uint64_t& offset, uint64_t& size, uint32_t& type, uint32_t& nameOffset) {
        uint64_t h = *shoff + i * *shentsize;
        auto n = file.U32(h), t = file.U32(h + 4);
        auto o = address(h + (wide ? 24 : 16)), s = address(h + (wide ? 32 : 20));
        if (!n || !t || !o || !s) return false;
        nameOffset = *n, type = *t, offset = *o, size = *s;
        return true;
    };
    uint64_t namesOffset, namesSize, offset, size;
    uint32_t type, nameOffset;
    if (*shstrndx >= *shnum || !section(*shstrndx, namesOffset, namesSize, type, nameOffset)) return std::nullopt;
    auto names = file.Sub(namesOffset, namesSize);
    if (!names) return std::nullopt;
    for (uint64_t i = 0; i < *shnum; ++i) {
        if (!section(i, offset, size, type, nameOffset)) return std::nullopt;
        if (nameOffset >= names->size() || type == kSectionNoBits) continue;
        const char* start = reinterpret_cast<const char*>(names->data()) + nameOffset;
        size_t length = strnlen(start, names->size() - nameOffset);
        if (std::string_view(start, length) != name) continue;
        return file.Sub(offset, size);
    }
    return std::nullopt;
}

std::optional<std::span<const BYTE>> VersionResourceOf(std::span<const BYTE> image)
{
    if (ByteView(image).U16(0) == kMzMagic) return PeVersionResource(image);
    if (StartsWith(image, kElfMagic)) {
        auto section = ElfSection(image, TW_RESOURCE_SECTION_NAME);
        // A linked section may be padded past the stream it holds.
        return section ? ResVersionResource(*section, true) : std::nullopt;
    }
    if (StartsWith(image, kResMarker)) return ResVersionResource(image);
    return std::nullopt;
}

std::optional<std::vector<BYTE>> ReadVersionResource(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    auto resource = VersionResourceOf(bytes);
    if (!resource) return std::nullopt;
    return std::vector<BYTE>(resource->begin(), resource->end());
}

std::optional<std::filesystem::path> HostPathOf(std::string_view fileName)
{
    if (fileName.empty()) return std::nullopt;
    if (fileName.front() == '/') return std::filesystem::path(fileName);
    std::string name(fileName);
    char full[MAX_PATH];
    DWORD length = GetFullPathName(name.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return std::nullopt;
    try {
        return machine::Machine::Current().ToHost(full);
    } catch (const machine::MachineError&) {
        return std::nullopt;
    }
}

}  // namespace platform::version
