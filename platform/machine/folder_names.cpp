#include "machine/folder_names.h"

#include "machine/codepage.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace platform::machine {
namespace {

// Folders whose listings are kept; the least recently used goes first.
constexpr size_t kMaxFolders = 64;
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                IN_ONLYDIR | IN_EXCL_UNLINK;

std::u32string Folded(std::u32string_view name) {
    std::u32string out;
    out.reserve(name.size());
    for (char32_t c : name) out.push_back(FoldUpper(c));
    return out;
}

struct Listing {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    // Folded name -> the entries with that name, in byte order.
    std::unordered_map<std::u32string, std::set<std::string>> names;
    std::list<int>::iterator age;
};

class Folders;
Folders& TheFolders();

// Counts the forks this process came out of, so that a lookup learns it is
// in a child without asking the system for its id: 1 in the first process.
std::atomic<unsigned> g_forks{1};

unsigned ForkGeneration() {
    static const bool counting = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1, std::memory_order_relaxed); });
        return true;
    }();
    (void)counting;
    return g_forks.load(std::memory_order_relaxed);
}

class Folders {
public:
    std::vector<std::string> FindAll(const fs::path& dir, std::u32string_view name) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (generation_ != ForkGeneration()) Reset();
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
        Listing* listing = nullptr;
        if (fd_ >= 0) {
            Drain();
            listing = Watched(dir, st);
        }
        if (!listing) return Scan(dir, name);
        auto it = listing->names.find(Folded(name));
        if (it == listing->names.end()) return {};
        return std::vector<std::string>(it->second.begin(), it->second.end());
    }

    // At exit: the watches are taken off one by one and the notice handle
    // is left for the exit to close. Closing a handle that still watches, or
    // one whose watches were just taken off, waits for the kernel to retire
    // them (about 5 to 15 ms, longer than a small tool's whole run); taken
    // off first, nothing waits. Later lookups list the folder afresh.
    void Release() {
        std::lock_guard<std::mutex> hold(mutex_);
        if (pid_ != ::getpid()) return;  // a forked child's exit: the parent's watches stay
        for (const auto& [wd, listing] : listings_) ::inotify_rm_watch(fd_, wd);
        listings_.clear();
        byPath_.clear();
        ages_.clear();
        fd_ = -1;
    }

private:
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        if (pid_ == 0) std::atexit([] { TheFolders().Release(); });
        // A forked child shares its parent's notices; it starts its own.
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        pid_ = ::getpid();
        generation_ = ForkGeneration();
        listings_.clear();
        byPath_.clear();
        ages_.clear();
    }

    // The kept listing of dir, made now when there is none.
    Listing* Watched(const fs::path& dir, const struct stat& st) {
        auto found = byPath_.find(dir.native());
        if (found != byPath_.end()) {
            Listing& l = listings_[found->second];
            if (l.device == st.st_dev && l.inode == st.st_ino) {
                ages_.splice(ages_.begin(), ages_, l.age);
                return &l;
            }
            Forget(found->second);  // another folder now stands at this path
        }
        if (listings_.size() >= kMaxFolders) Forget(ages_.back());
        int wd = ::inotify_add_watch(fd_, dir.c_str(), kWatchMask);
        if (wd < 0) return nullptr;
        if (listings_.count(wd)) return nullptr;  // the same folder under another path
        Listing& l = listings_[wd];
        l.path = dir.native();
        l.device = st.st_dev;
        l.inode = st.st_ino;
        ages_.push_front(wd);
        l.age = ages_.begin();
        byPath_[l.path] = wd;
        // Watched first, then listed: a change during the listing comes as a
        // notice too, and applying it again does no harm.
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) Add(l, it->path().filename().native());
        if (ec) {
            Forget(wd);
            return nullptr;
        }
        return &l;
    }

    void Forget(int wd) {
        auto it = listings_.find(wd);
        if (it == listings_.end()) return;
        ::inotify_rm_watch(fd_, wd);
        byPath_.erase(it->second.path);
        ages_.erase(it->second.age);
        listings_.erase(it);
    }

    static void Add(Listing& l, const std::string& entry) {
        if (auto wide = DecodeUtf8(entry)) l.names[Folded(*wide)].insert(entry);
    }

    static void Remove(Listing& l, const std::string& entry) {
        auto wide = DecodeUtf8(entry);
        if (!wide) return;
        auto it = l.names.find(Folded(*wide));
        if (it == l.names.end()) return;
        it->second.erase(entry);
        if (it->second.empty()) l.names.erase(it);
    }

    // Applies every notice that has come since the last lookup.
    void Drain() {
        alignas(struct inotify_event) char buffer[16384];
        for (;;) {
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            for (char* p = buffer; p < buffer + n;) {
                auto* e = reinterpret_cast<struct inotify_event*>(p);
                p += sizeof(struct inotify_event) + e->len;
                if (e->mask & IN_Q_OVERFLOW) {
                    // Notices were lost: no listing can be trusted.
                    while (!listings_.empty()) Forget(listings_.begin()->first);
                    continue;
                }
                auto it = listings_.find(e->wd);
                if (it == listings_.end()) continue;
                if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                    Forget(e->wd);
                    continue;
                }
                if (e->len == 0) continue;
                std::string entry(e->name);
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) Add(it->second, entry);
                if (e->mask & (IN_DELETE | IN_MOVED_FROM)) Remove(it->second, entry);
            }
        }
    }

    static std::vector<std::string> Scan(const fs::path& dir, std::u32string_view name) {
        std::vector<std::string> found;
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string entry = it->path().filename().string();
            auto wide = DecodeUtf8(entry);
            if (wide && EqualsFolded(*wide, name)) found.push_back(entry);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::mutex mutex_;
    int fd_ = -1;
    pid_t pid_ = 0;
    unsigned generation_ = 0;  // ForkGeneration() when the listings were started
    std::unordered_map<int, Listing> listings_;
    std::unordered_map<std::string, int> byPath_;
    std::list<int> ages_;  // watch descriptors, most recently used first
};

Folders& TheFolders() {
    static Folders* folders = new Folders;  // lives to the end, for lookups during exit
    return *folders;
}

}  // namespace

std::optional<std::string> FindFolded(const fs::path& dir, std::u32string_view name) {
    std::vector<std::string> all = TheFolders().FindAll(dir, name);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<std::string> FindAllFolded(const fs::path& dir, std::u32string_view name) {
    return TheFolders().FindAll(dir, name);
}

}  // namespace platform::machine
