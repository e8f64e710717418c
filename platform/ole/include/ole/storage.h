// Storage: a simple container of named streams, as an object's persistent
// data and a container's document are kept. Its file form:
//
//   8 bytes  "TWOLESTG"
//   u32      stream count (at most kMaxStreams)
//   per stream, in name order:
//     u16    name length (1..255), then the name's bytes
//     u32    data length, then the data
//
// Nothing may follow the last stream; names are unique. Streams may hold
// another storage's file form (an embedded object's own storage).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ole {

class Storage {
public:
    static constexpr size_t kMaxStreams = 4096;
    static constexpr size_t kMaxNameLength = 255;
    static constexpr size_t kMaxBytes = 64u << 20;

    bool Has(const std::string& name) const { return streams_.count(name) != 0; }
    const std::string* Stream(const std::string& name) const;
    // False for an empty or overlong name.
    bool SetStream(const std::string& name, std::string data);
    void Remove(const std::string& name) { streams_.erase(name); }
    const std::map<std::string, std::string>& Streams() const { return streams_; }

    std::string Serialize() const;
    // Nullopt for anything but a whole, well-formed storage.
    static std::optional<Storage> Parse(std::string_view bytes);

    bool Write(const std::filesystem::path& file) const;
    static std::optional<Storage> Read(const std::filesystem::path& file);

private:
    std::map<std::string, std::string> streams_;
};

}  // namespace platform::ole
