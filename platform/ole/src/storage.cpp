#include <ole/storage.h>

#include <ole/bytes.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform::ole {

namespace {
constexpr std::string_view kMagic = "TWOLESTG";
}

const std::string* Storage::Stream(const std::string& name) const
{
    auto it = streams_.find(name);
    return it == streams_.end() ? nullptr : &it->second;
}

bool Storage::SetStream(const std::string& name, std::string data)
{
    if (name.empty() || name.size() > kMaxNameLength) return false;
    streams_[name] = std::move(data);
    return true;
}

std::string Storage::Serialize() const
{
    ByteWriter w;
    w.Bytes(kMagic);
    w.U32(static_cast<uint32_t>(streams_.size()));
    for (const auto& [name, data] : streams_) {
        w.U16(static_cast<uint16_t>(name.size()));
        w.Bytes(name);
        w.Blob(data);
    }
    return w.Take();
}

std::optional<Storage> Storage::Parse(std::string_view bytes)
{
    if (bytes.size() > kMaxBytes) return std::nullopt;
    ByteReader r(bytes);
    auto magic = r.Text(kMagic.size());
    if (!magic || *magic != kMagic) return std::nullopt;
    auto count = r.U32();
    if (!count || *count > kMaxStreams) return std::nullopt;
    Storage s;
    for (uint32_t i = 0; i < *count; ++i) {
        auto length = r.U16();
        if (!length || *length == 0 || *length > kMaxNameLength) return std::nullopt;
        auto name = r.Text(*length);
        auto data = name ? r.Blob(r.Left()) : std::nullopt;
        if (!data) return std::nullopt;
        std::string key(*name);
        if (s.streams_.count(key)) return std::nullopt;
        s.streams_.emplace(std::move(key), std::string(*data));
    }
    if (!r.AtEnd()) return std::nullopt;
    return s;
}

bool Storage::Write(const std::filesystem::path& file) const
{
    // Written beside the old file and renamed over it, so that a failed save
    // never leaves half a document.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = Serialize();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

std::optional<Storage> Storage::Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxBytes) return std::nullopt;
    }
    return Parse(bytes);
}

}  // namespace platform::ole
