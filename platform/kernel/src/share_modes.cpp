#include "share_modes.h"

#include "win_path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>

namespace platform::kernel {
namespace {

// Lock bytes, at an offset no real file reaches.
constexpr off_t kBase = off_t(1) << 62;
enum Byte : off_t { HaveRead = 1, HaveWrite, HaveDelete, DenyRead, DenyWrite, DenyDelete };

struct flock LockByte(short type, off_t byte) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kBase + byte;
    fl.l_len = 1;
    return fl;
}

// Whether another open file description holds a lock on the byte.
bool Held(int fd, off_t byte) {
    struct flock fl = LockByte(F_WRLCK, byte);
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool Take(int fd, off_t byte) {
    struct flock fl = LockByte(F_RDLCK, byte);
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool Conflicts(int fd, const ShareRequest& r) {
    return (r.read && Held(fd, DenyRead)) || (r.write && Held(fd, DenyWrite)) ||
           (r.remove && Held(fd, DenyDelete)) || (!r.shareRead && Held(fd, HaveRead)) ||
           (!r.shareWrite && Held(fd, HaveWrite)) || (!r.shareRemove && Held(fd, HaveDelete));
}

// Check and take must be one step between processes: a lock file in the
// machine folder serialises them (and a mutex the threads of this process).
class Gate {
public:
    Gate() : lock_(Mutex()) {
        static int fd = -1;
        static std::filesystem::path root;
        try {
            const auto& current = machine::Machine::Current().Root();
            if (fd < 0 || current != root) {
                if (fd >= 0) ::close(fd);
                root = current;
                fd = ::open((root / "share-gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            }
        } catch (const std::exception&) {
        }
        fd_ = fd;
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~Gate() {
        if (fd_ >= 0) ::flock(fd_, LOCK_UN);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> lock_;
    int fd_ = -1;
};

}  // namespace

bool AcquireShare(int fd, const ShareRequest& r) {
    Gate gate;
    if (Conflicts(fd, r)) return false;
    if (r.read) Take(fd, HaveRead);
    if (r.write) Take(fd, HaveWrite);
    if (r.remove) Take(fd, HaveDelete);
    if (!r.shareRead) Take(fd, DenyRead);
    if (!r.shareWrite) Take(fd, DenyWrite);
    if (!r.shareRemove) Take(fd, DenyDelete);
    return true;
}

bool ShareAllows(int fd, const ShareRequest& r) {
    Gate gate;
    return !Conflicts(fd, r);
}

}  // namespace platform::kernel
