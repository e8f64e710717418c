#include "machine/metadata.h"

#include "machine/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace platform::machine::metadata {
namespace {

std::string AttrName(std::string_view name) { return "user.tidewick." + std::string(name); }

bool sidecarOnly = false;

bool Unsupported(int err) { return err == ENOTSUP || err == EPERM || err == EOPNOTSUPP; }

// The extended-attribute calls, failing as an unsupporting file system does
// when only the sidecar is to be used.
ssize_t GetAttr(const char* path, const char* name, void* buf, size_t size) {
    if (sidecarOnly) {
        errno = ENOTSUP;
        return -1;
    }
    return ::getxattr(path, name, buf, size);
}
int SetAttr(const char* path, const char* name, const void* value, size_t size) {
    if (sidecarOnly) {
        errno = ENOTSUP;
        return -1;
    }
    return ::setxattr(path, name, value, size, 0);
}
int RemoveAttr(const char* path, const char* name) {
    if (sidecarOnly) {
        errno = ENOTSUP;
        return -1;
    }
    return ::removexattr(path, name);
}

// The sidecar store: one line per value, "DEV INO NAME VALUE", the value with
// backslash, tab and newline escaped.
using Key = std::tuple<dev_t, ino_t, std::string>;

std::string Escape(std::string_view v) {
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out.push_back(c);
    }
    return out;
}

std::string Unescape(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            out.push_back(n == 'n' ? '\n' : n == 't' ? '\t' : n);
        } else {
            out.push_back(v[i]);
        }
    }
    return out;
}

class Sidecar {
public:
    Sidecar() {
        fs::path file = Machine::Current().Root() / "metadata";
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        ::flock(fd_, LOCK_EX);
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            unsigned long long dev = 0, ino = 0;
            std::string name;
            if (!(fields >> dev >> ino >> name)) continue;
            std::string value;
            std::getline(fields, value);
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            values_[{static_cast<dev_t>(dev), static_cast<ino_t>(ino), name}] = Unescape(value);
        }
    }
    ~Sidecar() {
        if (fd_ < 0) return;
        if (dirty_) {
            std::string text;
            for (auto& [key, value] : values_) {
                text += std::to_string(std::get<0>(key)) + " " + std::to_string(std::get<1>(key)) + " " +
                        std::get<2>(key) + " " + Escape(value) + "\n";
            }
            if (::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0) {
                ssize_t n = ::write(fd_, text.data(), text.size());
                (void)n;
            }
        }
        ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    std::map<Key, std::string>& values() { return values_; }
    void Touch() { dirty_ = true; }

private:
    int fd_ = -1;
    bool dirty_ = false;
    std::map<Key, std::string> values_;
};

bool StatOf(const fs::path& file, struct stat& st) { return ::stat(file.c_str(), &st) == 0; }

}  // namespace

std::optional<std::string> Get(const fs::path& file, std::string_view name) {
    std::string attr = AttrName(name);
    // The values are short: a small buffer first, as the host makes (and
    // clears) one of the size asked for on every call; a longer value is
    // asked for again at its own size.
    char small[256];
    ssize_t n = GetAttr(file.c_str(), attr.c_str(), small, sizeof small);
    if (n >= 0) return std::string(small, static_cast<size_t>(n));
    while (errno == ERANGE) {
        ssize_t size = GetAttr(file.c_str(), attr.c_str(), nullptr, 0);
        if (size < 0) break;
        std::string value(static_cast<size_t>(size), '\0');
        n = GetAttr(file.c_str(), attr.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<size_t>(n));
            return value;
        }
    }
    if (!Unsupported(errno)) return std::nullopt;  // ENODATA: none set
    struct stat st {};
    if (!StatOf(file, st)) return std::nullopt;
    try {
        Sidecar store;
        auto it = store.values().find({st.st_dev, st.st_ino, std::string(name)});
        if (it != store.values().end()) return it->second;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool Set(const fs::path& file, std::string_view name, std::string_view value) {
    std::string attr = AttrName(name);
    if (SetAttr(file.c_str(), attr.c_str(), value.data(), value.size()) == 0) return true;
    if (!Unsupported(errno)) return false;
    struct stat st {};
    if (!StatOf(file, st)) return false;
    try {
        Sidecar store;
        if (!store.ok()) return false;
        store.values()[{st.st_dev, st.st_ino, std::string(name)}] = std::string(value);
        store.Touch();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Remove(const fs::path& file, std::string_view name) {
    std::string attr = AttrName(name);
    if (RemoveAttr(file.c_str(), attr.c_str()) == 0 || !Unsupported(errno)) return;
    struct stat st {};
    if (!StatOf(file, st)) return;
    try {
        Sidecar store;
        if (store.values().erase({st.st_dev, st.st_ino, std::string(name)})) store.Touch();
    } catch (const std::exception&) {
    }
}

void Forget(const fs::path& file) {
    // Extended attributes die with the inode; only the sidecar needs cleaning,
    // and only on file systems without them.
    std::string attr = AttrName("probe");
    if (GetAttr(file.c_str(), attr.c_str(), nullptr, 0) >= 0 || !Unsupported(errno)) return;
    struct stat st {};
    if (!StatOf(file, st)) return;
    try {
        Sidecar store;
        auto& v = store.values();
        for (auto it = v.begin(); it != v.end();) {
            if (std::get<0>(it->first) == st.st_dev && std::get<1>(it->first) == st.st_ino) {
                it = v.erase(it);
                store.Touch();
            } else {
                ++it;
            }
        }
    } catch (const std::exception&) {
    }
}

void UseSidecarOnly(bool on) { sidecarOnly = on; }

}  // namespace platform::machine::metadata
