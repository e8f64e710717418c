// An open file behind a HANDLE from CreateFile.
#pragma once

#include "handles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform::kernel {

class FileObject : public KernelObject {
public:
    FileObject(int fd, std::filesystem::path host, std::string windows, bool read, bool write, bool deleteOnClose)
        : fd_(fd), host_(std::move(host)), windows_(std::move(windows)), read_(read), write_(write),
          deleteOnClose_(deleteOnClose) {}
    ~FileObject() override;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& host() const { return host_; }
    const std::string& windows() const { return windows_; }
    bool canRead() const { return read_; }
    bool canWrite() const { return write_; }
    // The letter of the drive whose free space limits the file's growth: 0
    // when none does; found on the first write that could need it.
    std::optional<char> limitDrive;
    // Whether large writes reserve their blocks first (see WriteFile); found
    // on the first large write.
    std::optional<bool> reserveBlocks;
    // Whether anything was written through this handle: only then may the
    // file have become a program image.
    bool wrote = false;

private:
    int fd_;
    std::filesystem::path host_;
    std::string windows_;
    bool read_, write_, deleteOnClose_;
};

}  // namespace platform::kernel
