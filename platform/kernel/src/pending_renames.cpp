#include <kernel/pending_renames.h>

#include <machine/metadata.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace platform::kernel::pending_renames {
namespace {

constexpr std::string_view kPrefix = "\\??\\";

std::string Strip(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

std::string WithoutPrefix(std::string s) {
    if (s.compare(0, kPrefix.size(), kPrefix) == 0) s.erase(0, kPrefix.size());
    return s;
}

std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool Equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A restart: nothing is running, so no share modes stand in the way.
std::string Perform(machine::Machine& m, const std::string& from, const std::string& to, bool replace) {
    auto src = m.ToHost(from);
    if (!src) return "cannot find " + from;
    std::error_code ec;
    if (to.empty()) {
        machine::metadata::Forget(*src);
        if (::unlink(src->c_str()) != 0 && errno != ENOENT) return "cannot delete " + from + ": " + std::strerror(errno);
        return {};
    }
    auto dst = m.ToHost(to);
    if (!dst) return "cannot find " + to;
    if (!fs::exists(fs::symlink_status(*src, ec))) return "cannot find " + from;
    if (fs::exists(fs::symlink_status(*dst, ec))) {
        if (!replace) return to + " exists";
        machine::metadata::Forget(*dst);
    }
    if (::rename(src->c_str(), dst->c_str()) != 0) {
        return "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
    }
    return {};
}

std::optional<fs::path> WininitFile(machine::Machine& m) {
    auto dir = m.ToHost(m.WindowsDirectory());
    if (!dir) return std::nullopt;
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (Equal(it->path().filename().string(), "WININIT.INI")) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::vector<Rename> Read(const machine::Machine& machine) {
    std::vector<Rename> list;
    std::ifstream in(machine.PendingRenamesFile(), std::ios::binary);
    std::string from, to;
    while (std::getline(in, from)) {
        if (!std::getline(in, to)) to.clear();
        Rename r;
        r.from = WithoutPrefix(Strip(from));
        to = Strip(to);
        if (!to.empty() && to[0] == '!') {
            r.replace = true;
            to.erase(0, 1);
        }
        r.to = WithoutPrefix(to);
        if (!r.from.empty()) list.push_back(r);
    }
    return list;
}

void Append(const machine::Machine& machine, const Rename& rename) {
    int fd = ::open(machine.PendingRenamesFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::flock(fd, LOCK_EX);
    std::string text = std::string(kPrefix) + rename.from + "\n";
    if (!rename.to.empty()) text += (rename.replace ? "!" : "") + std::string(kPrefix) + rename.to;
    text += "\n";
    ssize_t n = ::write(fd, text.data(), text.size());
    (void)n;
    ::close(fd);
}

std::vector<std::string> CarryOut(machine::Machine& machine) {
    std::vector<std::string> failures;
    for (const Rename& r : Read(machine)) {
        std::string why = Perform(machine, r.from, r.to, r.replace);
        if (!why.empty()) failures.push_back(why);
    }
    std::error_code ec;
    fs::remove(machine.PendingRenamesFile(), ec);

    auto wininit = WininitFile(machine);
    if (!wininit) return failures;
    std::ifstream in(*wininit, std::ios::binary);
    std::string line;
    bool inRename = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[') {
            size_t close = t.find(']');
            inRename = close != std::string::npos && Equal(Trim(t.substr(1, close - 1)), "rename");
            continue;
        }
        if (!inRename) continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string target = Trim(t.substr(0, eq));
        std::string source = Trim(t.substr(eq + 1));
        // The left side is replaced by the right; NUL on the left deletes it.
        std::string why = Equal(target, "NUL") ? Perform(machine, source, "", false)
                                               : Perform(machine, source, target, true);
        if (!why.empty()) failures.push_back(why);
    }
    in.close();
    fs::path bak = wininit->parent_path() / "WININIT.BAK";
    fs::rename(*wininit, bak, ec);
    return failures;
}

}  // namespace platform::kernel::pending_renames
