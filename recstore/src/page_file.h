// The file a dictionary is loaded from and stored into, as the store sees it:
// whole transfers at the current position and absolute seeks. The caller's
// Windows file handle is one implementation; a file in memory is another, for
// checking the store without a machine.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::recstore {

class File {
public:
    virtual ~File() = default;
    // Each transfers exactly n bytes or fails; a short transfer is a failure.
    virtual bool Read(uint8_t* buffer, uint32_t n) = 0;
    virtual bool Write(const uint8_t* buffer, uint32_t n) = 0;
    virtual bool Seek(uint32_t offset) = 0;
    virtual bool Tell(uint32_t& offset) = 0;
};

class MemoryFile final : public File {
public:
    MemoryFile() = default;
    explicit MemoryFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool Read(uint8_t* buffer, uint32_t n) override;
    bool Write(const uint8_t* buffer, uint32_t n) override;
    bool Seek(uint32_t offset) override;
    bool Tell(uint32_t& offset) override
    {
        offset = position_;
        return true;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }
    // For tests: the next n transfers succeed, then every one fails.
    void FailAfter(int transfers) { failAfter_ = transfers; }

private:
    bool Allowed();
    std::vector<uint8_t> bytes_;
    uint32_t position_ = 0;
    int failAfter_ = -1;
};

}  // namespace platform::recstore
