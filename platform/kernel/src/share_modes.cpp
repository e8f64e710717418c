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

// Whether another open file description holds a lock on a byte from first
// to last.
bool Held(int fd, off_t first, off_t last) {
    struct flock fl = LockByte(F_WRLCK, first);
    fl.l_len = last - first + 1;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool Held(int fd, off_t byte) { return Held(fd, byte, byte); }

// Takes the bytes from first to last.
void Take(int fd, off_t first, off_t last) {
    struct flock fl = LockByte(F_RDLCK, first);
    fl.l_len = last - first + 1;
    fcntl(fd, F_OFD_SETLK, &fl);
}

bool Conflicts(int fd, const ShareRequest& r) {
    // Mostly nobody else has the file open: one question then answers all.
    if (!Held(fd, HaveRead, DenyDelete)) return false;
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
    // Neighbouring bytes are taken as one range.
    const bool wanted[] = {false, r.read, r.write, r.remove, !r.shareRead, !r.shareWrite, !r.shareRemove};
    for (off_t b = HaveRead; b <= DenyDelete;) {
        if (!wanted[b]) {
            ++b;
            continue;
        }
        off_t last = b;
        while (last < DenyDelete && wanted[last + 1]) ++last;
        Take(fd, b, last);
        b = last + 1;
    }
    return true;
}

bool ShareAllows(int fd, const ShareRequest& r) {
    Gate gate;
    return !Conflicts(fd, r);
}

}  // namespace platform::kernel
