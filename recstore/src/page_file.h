// The file a dictionary is loaded from and stored into, as the store sees it:
// whole transfers at the current position and absolute seeks. The caller's
// Windows file handle is one implementation; a file in memory is another, for
// checking the store without a machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
    // n bytes at offset, leaving the position where it was, whether or not
    // the read succeeds: a store may be in the middle of writing from there.
    bool ReadAt(uint32_t offset, uint8_t* buffer, uint32_t n)
    {
        uint32_t at = 0;
        if (!Tell(at))
            return false;
        bool read = Seek(offset) && Read(buffer, n);
        return Seek(at) && read;
    }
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

// A file of the host, read and written where the store asks and never held
// whole in memory. Writes that follow one another are gathered and go out a
// megabyte at a time: fewer calls, and the system keeps the pages in large
// pieces that later reads pass through more cheaply. A write that fails to go
// out makes the next transfer, or Finish, fail.
class HostFile final : public File {
public:
    // Opens path for reading and writing; create makes it (empty) when absent.
    static std::unique_ptr<HostFile> Open(const std::string& path, bool create);
    ~HostFile() override;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    bool Read(uint8_t* buffer, uint32_t n) override;
    bool Write(const uint8_t* buffer, uint32_t n) override;
    bool Seek(uint32_t offset) override
    {
        position_ = offset;
        return true;
    }
    bool Tell(uint32_t& offset) override
    {
        offset = position_;
        return true;
    }
    // Writes out what is gathered and drops what lies behind the current position.
    bool Finish();

private:
    explicit HostFile(int fd) : fd_(fd) {}
    // Sends the gathered bytes to the file.
    bool Flush();
    static constexpr size_t kGather = size_t{1} << 20;
    int fd_;
    uint32_t position_ = 0;
    std::vector<uint8_t> gathered_;
    uint32_t gatheredAt_ = 0;  // where the gathered bytes go
    bool failed_ = false;      // a gathered write did not go out
};

}  // namespace platform::recstore
