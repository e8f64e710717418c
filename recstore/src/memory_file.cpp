#include "page_file.h"

#include <cstring>

namespace platform::recstore {

bool MemoryFile::Allowed()
{
    if (failAfter_ < 0)
        return true;
    if (failAfter_ == 0)
        return false;
    --failAfter_;
    return true;
}

bool MemoryFile::Read(uint8_t* buffer, uint32_t n)
{
    if (!Allowed() || position_ > bytes_.size() || bytes_.size() - position_ < n)
        return false;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return true;
}

bool MemoryFile::Write(const uint8_t* buffer, uint32_t n)
{
    if (!Allowed())
        return false;
    if (bytes_.size() < static_cast<size_t>(position_) + n)
        bytes_.resize(static_cast<size_t>(position_) + n);
    std::memcpy(bytes_.data() + position_, buffer, n);
    position_ += n;
    return true;
}

bool MemoryFile::Seek(uint32_t offset)
{
    position_ = offset;
    return true;
}

}  // namespace platform::recstore
