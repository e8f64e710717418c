#include "channel.h"

#include <machine/machine.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace platform::dde {

namespace {

// A socket address for a file whose path may be longer than sun_path holds:
// then the folder is opened and named through /proc/self/fd.
class Address {
public:
    explicit Address(const fs::path& file)
    {
        std::memset(&addr_, 0, sizeof addr_);
        addr_.sun_family = AF_UNIX;
        std::string path = file.string();
        if (path.size() >= sizeof addr_.sun_path) {
            dirFd_ = ::open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (dirFd_ < 0)
                return;
            path = "/proc/self/fd/" + std::to_string(dirFd_) + "/" + file.filename().string();
            if (path.size() >= sizeof addr_.sun_path)
                return;
        }
        std::memcpy(addr_.sun_path, path.c_str(), path.size() + 1);
        valid_ = true;
    }
    ~Address()
    {
        if (dirFd_ >= 0)
            ::close(dirFd_);
    }
    Address(const Address&) = delete;
    Address& operator=(const Address&) = delete;

    bool valid() const { return valid_; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&addr_); }
    socklen_t size() const { return sizeof addr_; }

private:
    sockaddr_un addr_;
    int dirFd_ = -1;
    bool valid_ = false;
};

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

unsigned long InodeOf(const fs::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) ? static_cast<unsigned long>(st.st_ino) : 0;
}

}  // namespace

fs::path ServiceDirectory() { return machine::Machine::Current().Root() / "dde"; }

int ListenOn(const fs::path& socketFile, unsigned long& inode)
{
    std::error_code ec;
    fs::create_directories(socketFile.parent_path(), ec);
    Address address(socketFile);
    if (!address.valid())
        return -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = NewSocket();
        if (fd < 0)
            return -1;
        if (::bind(fd, address.get(), address.size()) == 0 && ::listen(fd, 16) == 0) {
            inode = InodeOf(socketFile);
            return fd;
        }
        int err = errno;
        ::close(fd);
        if (err != EADDRINUSE || attempt > 0)
            return -1;
        // A socket file nobody answers on is what an ended server left.
        int probe = ConnectTo(socketFile);
        if (probe >= 0) {
            ::close(probe);
            return -1;
        }
        if (InodeOf(socketFile) == 0)
            return -1;  // not a socket: leave it alone
        ::unlink(socketFile.c_str());
    }
    return -1;
}

void RemoveSocketFile(const fs::path& socketFile, unsigned long inode)
{
    if (inode != 0 && InodeOf(socketFile) == inode)
        ::unlink(socketFile.c_str());
}

int ConnectTo(const fs::path& socketFile)
{
    Address address(socketFile);
    if (!address.valid())
        return -1;
    int fd = NewSocket();
    if (fd < 0)
        return -1;
    if (::connect(fd, address.get(), address.size()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const void* bytes, size_t size)
{
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace platform::dde
