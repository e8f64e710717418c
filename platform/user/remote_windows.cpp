#include "remote_windows.h"

#include "window.h"

#include <machine/machine.h>

#include <winuser.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace platform::user::remote {

namespace {

// Other processes' windows get handles of their own, far above the local ones.
constexpr UINT_PTR kFirstProxy = 0x40000000;
// How long a sender waits for the other process to take its request.
constexpr auto kSendWait = std::chrono::seconds(5);
// The first word of a mailbox line that carries a registered message.
constexpr const char* kBroadcast = "broadcast";

struct Proxy {
    pid_t pid;
    std::string remote;  // the handle in its own process, as written on its board
    std::string title;
};

std::mutex g_mutex;
std::vector<Proxy> g_proxies;

std::optional<fs::path> BoardDir()
{
    try {
        return machine::Machine::Current().Root() / "windows";
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Runs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

std::string HandleText(HWND hwnd)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
    return text;
}

// The board goes with the process.
struct Board {
    std::string published;
    ~Board()
    {
        if (published.empty()) return;
        if (auto dir = BoardDir()) {
            std::error_code ec;
            fs::remove(*dir / std::to_string(::getpid()), ec);
        }
    }
};

void Publish(const fs::path& dir)
{
    static Board board;
    // A process with top-level windows has a board, empty when none of them
    // shows a title: broadcasts reach it all the same.
    std::string text;
    bool any = false;
    for (Window* w : WindowManager::Get().TopLevel()) {
        if (w->layerInternal) continue;
        any = true;
        if ((w->style & WS_VISIBLE) && !w->text.empty() && w->text.find('\n') == std::string::npos)
            text += HandleText(w->hwnd) + "\t" + w->text + "\n";
    }
    if (any && text.empty()) text = "\n";
    if (text == board.published) return;
    std::error_code ec;
    fs::path file = dir / std::to_string(::getpid());
    if (text.empty()) {
        fs::remove(file, ec);
    } else {
        fs::create_directories(dir, ec);
        fs::path temporary = file;
        temporary += ".new";
        std::ofstream(temporary, std::ios::trunc) << text;
        fs::rename(temporary, file, ec);
    }
    board.published = text;
}

void Serve(const fs::path& dir)
{
    fs::path mailbox = dir / (std::to_string(::getpid()) + ".send");
    std::error_code ec;
    if (!fs::exists(mailbox, ec)) return;
    std::ifstream in(mailbox);
    std::string line;
    std::vector<std::pair<HWND, UINT>> requests;
    struct Broadcast {
        std::string name;
        unsigned long long wParam, lParam;
    };
    std::vector<Broadcast> broadcasts;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string handle;
        if (!(fields >> handle)) continue;
        if (handle == kBroadcast) {
            Broadcast b{};
            if (fields >> b.wParam >> b.lParam && std::getline(fields >> std::ws, b.name) && !b.name.empty())
                broadcasts.push_back(b);
            continue;
        }
        UINT message = 0;
        if (!(fields >> message) || handle.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        requests.emplace_back(reinterpret_cast<HWND>(std::stoul(handle, nullptr, 16)), message);
    }
    in.close();
    for (const auto& [hwnd, message] : requests)
        if (message == WM_CLOSE && FromHandle(hwnd)) SendMessage(hwnd, WM_CLOSE, 0, 0);
    // Sent to this process's own top-level windows only: a broadcast that
    // came from another process goes no further.
    for (const Broadcast& b : broadcasts) {
        const UINT message = RegisterWindowMessage(b.name.c_str());
        std::vector<HWND> tops;
        for (Window* w : WindowManager::Get().TopLevel())
            if (!w->layerInternal) tops.push_back(w->hwnd);
        for (HWND h : tops)
            if (FromHandle(h))
                SendMessage(h, message, static_cast<WPARAM>(b.wParam), static_cast<LPARAM>(b.lParam));
    }
    // Taken: the sender goes on.
    fs::remove(mailbox, ec);
}

const Proxy* Find(HWND hwnd)
{
    UINT_PTR value = reinterpret_cast<UINT_PTR>(hwnd);
    if (value < kFirstProxy || (value - kFirstProxy) % 4 != 0) return nullptr;
    size_t index = (value - kFirstProxy) / 4;
    return index < g_proxies.size() ? &g_proxies[index] : nullptr;
}

}  // namespace

void Idle()
{
    auto dir = BoardDir();
    if (!dir) return;
    Publish(*dir);
    Serve(*dir);
}

std::vector<HWND> OtherProcessWindows()
{
    std::vector<HWND> handles;
    auto dir = BoardDir();
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return handles;
    std::lock_guard lock(g_mutex);
    for (const auto& entry : fs::directory_iterator(*dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == ::getpid() || !Runs(pid)) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            Proxy proxy{pid, line.substr(0, tab), line.substr(tab + 1)};
            size_t index = 0;
            while (index < g_proxies.size() && (g_proxies[index].pid != pid || g_proxies[index].remote != proxy.remote))
                ++index;
            if (index == g_proxies.size()) g_proxies.push_back(proxy);
            else g_proxies[index].title = proxy.title;
            handles.push_back(reinterpret_cast<HWND>(kFirstProxy + 4 * index));
        }
    }
    return handles;
}

bool IsOtherProcessWindow(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    return Find(hwnd) != nullptr;
}

std::string TextOf(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    const Proxy* proxy = Find(hwnd);
    return proxy ? proxy->title : std::string();
}

DWORD ProcessOf(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    const Proxy* proxy = Find(hwnd);
    return proxy ? static_cast<DWORD>(proxy->pid) : 0;
}

namespace {

// Appends a line to the mailbox of process pid; with wait, returns once the
// process has taken its mail, has ended, or after a few seconds.
void Mail(const fs::path& dir, pid_t pid, const std::string& line, bool wait)
{
    fs::path mailbox = dir / (std::to_string(pid) + ".send");
    {
        std::ofstream out(mailbox, std::ios::app);
        out << line << "\n";
    }
    if (!wait) return;
    std::error_code ec;
    auto deadline = std::chrono::steady_clock::now() + kSendWait;
    while (fs::exists(mailbox, ec) && Runs(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

void Broadcast(const std::string& name, WPARAM wParam, LPARAM lParam, bool wait)
{
    auto dir = BoardDir();
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return;
    std::vector<pid_t> others;
    for (const auto& entry : fs::directory_iterator(*dir, ec)) {
        std::string file = entry.path().filename().string();
        if (file.empty() || file.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = static_cast<pid_t>(std::stol(file));
        if (pid != ::getpid() && Runs(pid)) others.push_back(pid);
    }
    const std::string line = std::string(kBroadcast) + " " + std::to_string(static_cast<unsigned long long>(wParam)) +
                             " " + std::to_string(static_cast<unsigned long long>(lParam)) + " " + name;
    for (pid_t pid : others) Mail(*dir, pid, line, wait);
}

LRESULT Send(HWND hwnd, UINT message)
{
    Proxy proxy;
    {
        std::lock_guard lock(g_mutex);
        const Proxy* found = Find(hwnd);
        if (!found || message != WM_CLOSE) return 0;
        proxy = *found;
    }
    auto dir = BoardDir();
    if (!dir) return 0;
    Mail(*dir, proxy.pid, proxy.remote + " " + std::to_string(message), true);
    return 0;
}

}  // namespace platform::user::remote
