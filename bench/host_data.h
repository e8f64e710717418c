// Real data for the benchmarks, gathered from the host at run time: its own
// documentation text, its binaries and its already-packed files, read in
// name order so that a run on one host always sees the same bytes.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

enum class HostData { Text, Binaries, Packed };

inline const char* Name(HostData kind)
{
    return kind == HostData::Text ? "text" : kind == HostData::Binaries ? "binaries" : "packed";
}

// `size` bytes of the host's files of that kind, whole files one after the
// other (the last one cut). Fewer when the host has fewer.
inline std::vector<unsigned char> Gather(HostData kind, size_t size)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    if (kind == HostData::Binaries) roots = {"/usr/bin", "/usr/lib/x86_64-linux-gnu", "/usr/lib"};
    else roots = {"/usr/share/doc"};
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& root : roots) {
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            bool packed = it->path().extension() == ".gz";
            if (kind == HostData::Text && packed) continue;
            if (kind == HostData::Packed && !packed) continue;
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<unsigned char> data;
    data.reserve(size);
    for (const fs::path& file : files) {
        if (data.size() >= size) break;
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        data.insert(data.end(), bytes.begin(), bytes.begin() + std::min(bytes.size(), size - data.size()));
    }
    return data;
}

// One slice of `size` bytes per file, `count` files, cut from the pool in turn.
inline std::vector<std::vector<unsigned char>> Slices(const std::vector<unsigned char>& pool, size_t count, size_t size)
{
    std::vector<std::vector<unsigned char>> out;
    for (size_t i = 0; i < count; ++i) {
        size_t at = pool.size() > size ? (i * size) % (pool.size() - size) : 0;
        out.emplace_back(pool.begin() + at, pool.begin() + std::min(pool.size(), at + size));
    }
    return out;
}

struct RunResult {
    double seconds = 0;
    long peakKiB = 0;  // the process's largest resident set
    int status = -1;
};

// A process started straight from a large one is charged with that one's
// memory until it execs, so the program is started by a small process in
// between: this program again, whose main hands "--spawn" to SpawnMain.
inline int SpawnMain(int argc, char** argv)
{
    if (argc < 3 || std::string(argv[1]) != "--spawn") return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execvp(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    std::fprintf(stderr, "peak %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Runs a program (no shell) in dir with its output thrown away; the wall
// time and, through the small process of SpawnMain, its peak memory.
inline RunResult Run(const std::vector<std::string>& argv, const std::string& dir = {})
{
    std::vector<std::string> all{"/proc/self/exe", "--spawn"};
    all.insert(all.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : all) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    RunResult r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::close(pipeFds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    size_t at = report.rfind("peak ");
    if (at != std::string::npos) r.peakKiB = std::atol(report.c_str() + at + 5);
    if (r.status != 0) std::fprintf(stderr, "%s", report.c_str());
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool SameBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return got == bytes;
}

// The median and the spread of a set of ratios.
struct Spread {
    double median = 0, low = 0, high = 0;
};

inline Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    return {values[values.size() / 2], values.front(), values.back()};
}

}  // namespace bench
