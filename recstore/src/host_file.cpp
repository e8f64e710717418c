#include "page_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::recstore {

std::unique_ptr<HostFile> HostFile::Open(const std::string& path, bool create)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<HostFile>(new HostFile(fd));
}

HostFile::~HostFile()
{
    Flush();
    ::close(fd_);
}

namespace {
// Moves n bytes at offset with step (pread or pwrite), however many calls it takes.
template <class Step>
bool Transfer(uint32_t n, uint32_t offset, Step step)
{
    uint32_t done = 0;
    while (done < n) {
        ssize_t moved = step(done, static_cast<off_t>(offset) + done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        done += static_cast<uint32_t>(moved);
    }
    return true;
}
}  // namespace

bool HostFile::Read(uint8_t* buffer, uint32_t n)
{
    if (!Flush() || !Transfer(n, position_, [&](uint32_t done, off_t at) { return ::pread(fd_, buffer + done, n - done, at); }))
        return false;
    position_ += n;
    return true;
}

bool HostFile::Write(const uint8_t* buffer, uint32_t n)
{
    bool follows = !gathered_.empty() && gatheredAt_ + gathered_.size() == position_;
    if ((!follows || gathered_.size() + n > kGather) && !Flush())
        return false;
    if (n >= kGather) {
        if (!Transfer(n, position_, [&](uint32_t done, off_t at) { return ::pwrite(fd_, buffer + done, n - done, at); }))
            return false;
    } else {
        if (gathered_.empty()) {
            gathered_.reserve(kGather);
            gatheredAt_ = position_;
        }
        gathered_.insert(gathered_.end(), buffer, buffer + n);
    }
    position_ += n;
    return true;
}

bool HostFile::Flush()
{
    if (!gathered_.empty()) {
        const uint8_t* bytes = gathered_.data();
        uint32_t n = static_cast<uint32_t>(gathered_.size());
        if (!Transfer(n, gatheredAt_, [&](uint32_t done, off_t at) { return ::pwrite(fd_, bytes + done, n - done, at); }))
            failed_ = true;
        gathered_.clear();
    }
    return !failed_;
}

bool HostFile::Finish() { return Flush() && ::ftruncate(fd_, static_cast<off_t>(position_)) == 0; }

}  // namespace platform::recstore
