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
    std::string text;
    for (Window* w : WindowManager::Get().TopLevel())
        if ((w->style & WS_VISIBLE) && !w->text.empty() && w->text.find('\n') == std::string::npos)
            text += HandleText(w->hwnd) + "\t" + w->text + "\n";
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
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string handle;
        UINT message = 0;
        if (!(fields >> handle >> message)) continue;
        requests.emplace_back(reinterpret_cast<HWND>(std::stoul(handle, nullptr, 16)), message);
    }
    in.close();
    for (const auto& [hwnd, message] : requests)
        if (message == WM_CLOSE && FromHandle(hwnd)) SendMessage(hwnd, WM_CLOSE, 0, 0);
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
    fs::path mailbox = *dir / (std::to_string(proxy.pid) + ".send");
    {
        std::ofstream out(mailbox, std::ios::app);
        out << proxy.remote << " " << message << "\n";
    }
    std::error_code ec;
    auto deadline = std::chrono::steady_clock::now() + kSendWait;
    while (fs::exists(mailbox, ec) && Runs(proxy.pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
}

}  // namespace platform::user::remote
