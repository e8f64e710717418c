#include "link_file.h"

namespace platform::shell {

namespace {

constexpr uint32_t kHeaderSize = 0x4C;
constexpr uint8_t kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// LinkFlags
constexpr uint32_t kHasLinkTargetIdList = 0x01;
constexpr uint32_t kHasLinkInfo = 0x02;
constexpr uint32_t kHasName = 0x04;
constexpr uint32_t kHasRelativePath = 0x08;
constexpr uint32_t kHasWorkingDir = 0x10;
constexpr uint32_t kHasArguments = 0x20;
constexpr uint32_t kHasIconLocation = 0x40;
constexpr uint32_t kIsUnicode = 0x80;

constexpr uint32_t kLinkInfoHeaderSize = 0x1C;
constexpr uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr uint32_t kVolumeIdHeaderSize = 0x10;
constexpr uint32_t kDriveFixed = 3;

class Writer {
public:
    void U16(uint16_t v)
    {
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Bytes(const uint8_t* p, size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
    void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void CString(const std::string& s)
    {
        Bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        bytes_.push_back(0);
    }
    // StringData: a count of characters, then the characters, no terminator.
    void CountedString(const std::string& s)
    {
        U16(static_cast<uint16_t>(s.size()));
        Bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Has(size_t n) const { return at_ <= bytes_.size() && bytes_.size() - at_ >= n; }
    size_t At() const { return at_; }
    void Seek(size_t at) { at_ = at; }
    bool Skip(size_t n)
    {
        if (!Has(n))
            return false;
        at_ += n;
        return true;
    }
    std::optional<uint16_t> U16()
    {
        if (!Has(2))
            return std::nullopt;
        uint16_t v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    std::optional<uint32_t> U32()
    {
        auto lo = U16();
        auto hi = U16();
        if (!lo || !hi)
            return std::nullopt;
        return static_cast<uint32_t>(*lo | static_cast<uint32_t>(*hi) << 16);
    }
    // A terminated string starting at an absolute offset below the limit.
    std::optional<std::string> CStringAt(size_t at, size_t limit) const
    {
        std::string s;
        for (size_t i = at; i < limit && i < bytes_.size(); ++i) {
            if (!bytes_[i])
                return s;
            s.push_back(static_cast<char>(bytes_[i]));
        }
        return std::nullopt;
    }
    // Unicode strings keep only their low bytes: enough for the ASCII we write.
    std::optional<std::string> CountedString(bool unicode)
    {
        auto count = U16();
        size_t width = unicode ? 2 : 1;
        if (!count || !Has(*count * width))
            return std::nullopt;
        std::string s;
        for (size_t i = 0; i < *count; ++i)
            s.push_back(static_cast<char>(bytes_[at_ + i * width]));
        at_ += *count * width;
        return s;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

void WriteLinkInfo(Writer& w, const std::string& target)
{
    const std::string label;
    uint32_t volumeIdSize = kVolumeIdHeaderSize + static_cast<uint32_t>(label.size()) + 1;
    uint32_t localBasePathOffset = kLinkInfoHeaderSize + volumeIdSize;
    uint32_t suffixOffset = localBasePathOffset + static_cast<uint32_t>(target.size()) + 1;
    uint32_t size = suffixOffset + 1;
    w.U32(size);
    w.U32(kLinkInfoHeaderSize);
    w.U32(kVolumeIdAndLocalBasePath);
    w.U32(kLinkInfoHeaderSize);  // VolumeID follows the header
    w.U32(localBasePathOffset);
    w.U32(0);  // no network location
    w.U32(suffixOffset);
    w.U32(volumeIdSize);
    w.U32(kDriveFixed);
    w.U32(0);  // serial number
    w.U32(kVolumeIdHeaderSize);
    w.CString(label);
    w.CString(target);
    w.CString("");  // the common path suffix: the base path is whole
}

}  // namespace

std::vector<uint8_t> LinkFile::Encode() const
{
    uint32_t flags = kHasLinkInfo;
    const std::pair<const std::string*, uint32_t> strings[] = {
        {&description, kHasName},       {&relativePath, kHasRelativePath}, {&workingDirectory, kHasWorkingDir},
        {&arguments, kHasArguments},    {&iconLocation, kHasIconLocation},
    };
    for (const auto& [text, flag] : strings)
        if (!text->empty())
            flags |= flag;
    Writer w;
    w.U32(kHeaderSize);
    w.Bytes(kLinkClsid, sizeof kLinkClsid);
    w.U32(flags);
    w.U32(fileAttributes);
    w.Zeros(24);  // creation, access and write times: not known
    w.U32(fileSize);
    w.U32(static_cast<uint32_t>(iconIndex));
    w.U32(showCommand);
    w.U16(hotkey);
    w.Zeros(10);
    WriteLinkInfo(w, target);
    for (const auto& [text, flag] : strings)
        if (!text->empty())
            w.CountedString(*text);
    w.U32(0);  // the terminal block: no extra data
    return std::move(w.bytes());
}

std::optional<LinkFile> LinkFile::Decode(const std::vector<uint8_t>& bytes)
{
    Reader r(bytes);
    if (r.U32() != kHeaderSize || !r.Has(16))
        return std::nullopt;
    for (size_t i = 0; i < 16; ++i)
        if (bytes[4 + i] != kLinkClsid[i])
            return std::nullopt;
    r.Skip(16);
    LinkFile link;
    auto flags = r.U32();
    auto attributes = r.U32();
    if (!flags || !attributes || !r.Skip(24))
        return std::nullopt;
    auto size = r.U32();
    auto icon = r.U32();
    auto show = r.U32();
    auto hotkey = r.U16();
    if (!size || !icon || !show || !hotkey || !r.Skip(10))
        return std::nullopt;
    link.fileAttributes = *attributes;
    link.fileSize = *size;
    link.iconIndex = static_cast<int32_t>(*icon);
    link.showCommand = *show;
    link.hotkey = *hotkey;
    if (*flags & kHasLinkTargetIdList) {
        auto idListSize = r.U16();
        if (!idListSize || !r.Skip(*idListSize))
            return std::nullopt;
    }
    if (*flags & kHasLinkInfo) {
        size_t start = r.At();
        auto infoSize = r.U32();
        auto headerSize = r.U32();
        auto infoFlags = r.U32();
        auto volumeOffset = r.U32();
        auto baseOffset = r.U32();
        if (!infoSize || !headerSize || !infoFlags || !volumeOffset || !baseOffset || *infoSize < kLinkInfoHeaderSize ||
            !r.Has(*infoSize - 20))
            return std::nullopt;
        size_t limit = start + *infoSize;
        if (*infoFlags & kVolumeIdAndLocalBasePath) {
            auto base = r.CStringAt(start + *baseOffset, limit);
            if (!base)
                return std::nullopt;
            link.target = *base;
        }
        r.Seek(limit);
    }
    bool unicode = *flags & kIsUnicode;
    const std::pair<std::string*, uint32_t> strings[] = {
        {&link.description, kHasName},    {&link.relativePath, kHasRelativePath},
        {&link.workingDirectory, kHasWorkingDir}, {&link.arguments, kHasArguments},
        {&link.iconLocation, kHasIconLocation},
    };
    for (const auto& [text, flag] : strings) {
        if (!(*flags & flag))
            continue;
        auto s = r.CountedString(unicode);
        if (!s)
            return std::nullopt;
        *text = *s;
    }
    return link;
}

}  // namespace platform::shell
