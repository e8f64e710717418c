// Windows paths to host paths and back.
#include "machine/machine.h"
#include "machine/short_names.h"

#include "machine/folder_names.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform::machine {
namespace {

bool IsSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

// Whether `inner` lies at or below `outer` (both lexically normal, absolute).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) break;  // trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

// The entry of dir whose name is `name` without regard to case: an exact match
// first, else the first of the folded matches in name order (a host folder may
// hold names that differ only in case; Windows would show one of them). Says
// too whether the entry is a symbolic link.
std::optional<std::string> MatchEntry(const fs::path& dir, std::u32string_view name, bool& link) {
    std::string exact = EncodeUtf8(name);
    std::error_code ec;
    fs::file_type type = fs::symlink_status(dir / exact, ec).type();
    if (type != fs::file_type::not_found && !ec) {
        link = type == fs::file_type::symlink;
        return exact;
    }
    std::optional<std::string> entry = FindFolded(dir, name);
    if (entry) link = fs::is_symlink(fs::symlink_status(dir / *entry, ec));
    return entry;
}

// Whether every component of path exists under exactly its name and none is a
// symbolic link: one question to the host (openat2) instead of one a
// component. False too where the host cannot say.
bool ExactAndWithoutLinks(const fs::path& path) {
    static std::atomic<bool> unavailable{false};
    if (unavailable.load(std::memory_order_relaxed)) return false;
    struct open_how how {};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (fd >= 0) {
        ::close(static_cast<int>(fd));
        return true;
    }
    if (errno == ENOSYS || errno == EPERM) unavailable.store(true, std::memory_order_relaxed);
    return false;
}

// The canonical form of a drive's folder, found once per folder.
fs::path CanonicalRoot(const fs::path& root) {
    static std::mutex mutex;
    static std::map<fs::path, fs::path> known;
    std::lock_guard<std::mutex> hold(mutex);
    auto it = known.find(root);
    if (it != known.end()) return it->second;
    fs::path c = Canonical(root);
    std::error_code ec;
    if (fs::is_directory(root, ec)) known.emplace(root, c);  // a missing folder may yet be made a link
    return c;
}

}  // namespace

std::optional<fs::path> Machine::ToHost(std::string_view windowsPath) const {
    auto wide = Text().ToUnicode(windowsPath);
    if (!wide || wide->size() < 2 || (*wide)[1] != U':' || (*wide)[0] > 0x7F) return std::nullopt;
    const Drive* drive = FindDrive(static_cast<char>((*wide)[0]));
    if (!drive) return std::nullopt;

    std::vector<std::u32string> components;
    std::u32string_view rest(*wide);
    rest.remove_prefix(2);
    while (!rest.empty()) {
        size_t n = 0;
        while (n < rest.size() && !IsSeparator(rest[n])) ++n;
        std::u32string component(rest.substr(0, n));
        rest.remove_prefix(n < rest.size() ? n + 1 : n);
        if (component.empty() || component == U".") continue;
        if (component == U"..") return std::nullopt;
        if (component.find(U'\0') != std::u32string::npos) return std::nullopt;
        // Windows drops trailing dots and blanks of a name ("README." is README).
        while (!component.empty() && (component.back() == U'.' || component.back() == U' ')) component.pop_back();
        if (component.empty()) return std::nullopt;
        components.push_back(std::move(component));
    }
    if (components.empty()) return drive->hostRoot;

    // Mostly every name is there as written and no link is on the way: the
    // path is then the names under the drive's folder, as matching them one
    // by one would find.
    fs::path exact = drive->hostRoot;
    for (const std::u32string& component : components) exact /= EncodeUtf8(component);
    if (ExactAndWithoutLinks(exact)) return exact;

    fs::path host = drive->hostRoot;
    bool scan = true;  // the folder so far exists, so names can be matched in it
    bool throughLink = false;
    for (const std::u32string& component : components) {
        if (scan) {
            bool link = false;
            std::optional<std::string> entry = MatchEntry(host, component, link);
            if (!entry && component.find(U'~') != std::u32string::npos) {
                entry = LongNameOf(host, component);
                if (entry) link = fs::is_symlink(fs::symlink_status(host / *entry));
            }
            if (entry) {
                host /= *entry;
                throughLink |= link;
                continue;
            }
            scan = false;
        }
        host /= EncodeUtf8(component);
    }
    // A symlink may point anywhere on the host: only what stays in the drive
    // resolves. Without one on the way the path cannot leave the drive.
    if (throughLink && !IsWithin(Canonical(host), CanonicalRoot(drive->hostRoot))) return std::nullopt;
    return host;
}

const Drive* Machine::DriveOf(const fs::path& hostPath) const {
    fs::path p = Canonical(hostPath);
    const Drive* best = nullptr;
    size_t bestDepth = 0;
    for (const Drive& d : Drives()) {
        fs::path root = CanonicalRoot(d.hostRoot);
        if (!IsWithin(p, root)) continue;
        size_t depth = static_cast<size_t>(std::distance(root.begin(), root.end()));
        if (!best || depth > bestDepth) {
            best = &d;
            bestDepth = depth;
        }
    }
    return best;
}

bool Machine::HoldsAnotherDrive(char letter) const {
    const Drive* outer = FindDrive(letter);
    if (!outer) return false;
    fs::path root = CanonicalRoot(outer->hostRoot);
    for (const Drive& d : Drives()) {
        if (&d != outer && IsWithin(CanonicalRoot(d.hostRoot), root)) return true;
    }
    return false;
}

std::optional<std::string> Machine::ToWindows(const fs::path& hostPath) const {
    const Drive* drive = DriveOf(hostPath);
    if (!drive) return std::nullopt;
    fs::path rel = Canonical(hostPath).lexically_relative(CanonicalRoot(drive->hostRoot));
    std::string out{drive->letter, ':', '\\'};
    bool first = true;
    for (const fs::path& part : rel) {
        std::string name = part.string();
        if (name.empty() || name == ".") continue;
        auto text = Text().FromUtf8(name);
        if (!text) return std::nullopt;
        if (!first) out.push_back('\\');
        out += *text;
        first = false;
    }
    return out;
}

}  // namespace platform::machine
