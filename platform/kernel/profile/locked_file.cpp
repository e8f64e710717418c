#include "locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform::kernel {

namespace fs = std::filesystem;

namespace {

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::string> ReadWholeFileShared(const fs::path& file)
{
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) {
        while (::flock(dirFd.get(), LOCK_SH) != 0 && errno == EINTR) {
        }
    }
    return ReadWholeFile(file);
}

FileStamp StampOf(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

bool EditFileLocked(const fs::path& file,
                    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& edit,
                    Durability durability, FileStamp* written)
{
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    // The lock sits on the directory, not the file: the file's inode changes
    // with every rename, so a lock on it would guard nothing.
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0) return false;
    while (::flock(dirFd.get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    std::optional<std::string> text = edit(ReadWholeFile(file));
    if (!text) return true;

    if (durability == Durability::InPlace) {
        // A new file gets the usual mode under the umask, as an ordinary
        // create would.
        Fd out(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (out.get() < 0) return false;
        bool ok = WriteAll(out.get(), *text) && ::ftruncate(out.get(), static_cast<off_t>(text->size())) == 0;
        ok = (::close(out.release()) == 0) && ok;
        if (ok && written) *written = StampOf(file);
        return ok;
    }

    std::string tmpl = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    Fd tmp(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (tmp.get() < 0) return false;
    // Keep the permissions of the file being replaced; a new file gets the
    // usual mode under the umask, as an ordinary create would.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        ::fchmod(tmp.get(), st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(tmp.get(), 0666 & ~mask);
    }
    bool ok = WriteAll(tmp.get(), *text);
    if (ok && durability == Durability::Fsync) ok = ::fsync(tmp.get()) == 0;
    ok = (::close(tmp.release()) == 0) && ok;
    if (!ok || ::rename(tmpl.c_str(), file.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        return false;
    }
    if (durability == Durability::Fsync) ::fsync(dirFd.get());
    if (written) *written = StampOf(file);
    return true;
}

}  // namespace platform::kernel
