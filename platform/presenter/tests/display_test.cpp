// The presenter on a real X display (Xvfb): the probe program is shown in a
// host window, xdotool moves the mouse and types as a person would, and the X
// screen shows the very pixels of the window manager's own picture.
#include <cairo.h>
#include <gtest/gtest.h>

#if TW_PRESENTER_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& tool)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& output, int keepFd = -1)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        FILE* out = std::fopen(output.c_str(), "a");
        if (out) {
            ::dup2(::fileno(out), 1);
            ::dup2(::fileno(out), 2);
        }
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                ::close(fd);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// A command's standard output; its status in *status.
std::string Output(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    int s = ::pclose(p);
    if (status)
        *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return out;
}

std::vector<std::string> Lines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PresenterDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "import", "xlogo"})
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed";
        dir_ = fs::temp_directory_path() / ("tw-presenter-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_ = dir_ / "probe.log";
        picture_ = dir_ / "probe.png";
    }

    void StartDisplay(const std::string& size)
    {
        // Each test has its own display number, far from the low ones that
        // Xvfb's own search hands out: servers of tests running side by side,
        // one starting while another ends, have been seen to share a number
        // there, and then connections go to either. Xvfb says through the pipe
        // when it is ready; a number already in use makes it end without.
        std::mt19937 random(static_cast<unsigned>(::getpid()) ^
                            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::string number;
        for (int attempt = 0; attempt < 8 && number.empty(); ++attempt) {
            std::string candidate = std::to_string(std::uniform_int_distribution<int>(1000, 29999)(random));
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            xvfb_ = Spawn({"Xvfb", ":" + candidate, "-displayfd", std::to_string(fds[1]), "-screen", "0", size + "x24",
                           "-nolisten", "tcp"},
                          dir_ / "xvfb.log", fds[1]);
            ::close(fds[1]);
            pollfd p{fds[0], POLLIN, 0};
            char c;
            while (::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
                number += c;
            ::close(fds[0]);
            if (number.empty()) {
                ::kill(xvfb_, SIGTERM);
                ::waitpid(xvfb_, nullptr, 0);
                xvfb_ = 0;
            }
        }
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("TIDEWICK_AUTOMATION");
        ::unsetenv("TIDEWICK_HEADLESS");
        ::unsetenv("TIDEWICK_TRACE");
        ::unsetenv("TIDEWICK_SCALE");
        ::setenv("TIDEWICK_MACHINE", (dir_ / "machine").c_str(), 1);
        // Under LeakSanitizer: D-Bus, which SDL opens for the host's input
        // methods, keeps its connection data to the end of the process.
        std::ofstream(dir_ / "lsan.supp") << "leak:libdbus-1.so\n";
        ::setenv("LSAN_OPTIONS", ("suppressions=" + (dir_ / "lsan.supp").string()).c_str(), 1);
    }

    void TearDown() override
    {
        for (pid_t* pid : {&probe_, &logo_, &xvfb_})
            if (*pid > 0) {
                ::kill(*pid, SIGTERM);
                ::waitpid(*pid, nullptr, 0);
                *pid = 0;
            }
        if (!dir_.empty() && !HasFailure())
            fs::remove_all(dir_);
    }

    // Waits until the probe's log has the line count times (or more).
    bool Logged(const std::string& line, int count = 1, std::chrono::seconds limit = 30s)
    {
        auto end = std::chrono::steady_clock::now() + limit;
        do {
            int n = 0;
            for (const std::string& l : Lines(log_))
                n += l == line || (line.back() == '*' && l.rfind(line.substr(0, line.size() - 1), 0) == 0);
            if (n >= count)
                return true;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // A busy machine can take a while to start a sanitised program's video.
    std::string WindowOf(const std::string& search)
    {
        for (int i = 0; i < 600; ++i) {
            std::string id = Output("xdotool search " + search);
            if (!id.empty())
                return id.substr(0, id.find('\n'));
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    std::map<std::string, int> Geometry(const std::string& window)
    {
        std::map<std::string, int> g;
        std::stringstream out(Output("xdotool getwindowgeometry --shell " + window));
        std::string line;
        while (std::getline(out, line))
            if (auto eq = line.find('='); eq != std::string::npos)
                g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        return g;
    }

    void Xdotool(const std::string& args)
    {
        int status = -1;
        Output("xdotool " + args, &status);
        ASSERT_EQ(status, 0) << "xdotool " << args;
    }

    // Starts the probe and reads where its controls are; the host window's place in *g.
    void StartProbe(std::map<std::string, int>* g)
    {
        probe_ = Spawn({TW_PRESENTER_PROBE, log_.string(), picture_.string()}, dir_ / "probe.out");
        ASSERT_TRUE(Logged("ready *")) << "the probe did not start";
        std::string ready;
        for (const std::string& line : Lines(log_))
            if (line.rfind("ready ", 0) == 0)
                ready = line;
        ASSERT_EQ(std::sscanf(ready.c_str(), "ready %d %d %d %d %d %d", &hx_, &hy_, &ex_, &ey_, &lx_, &ly_), 6);
        window_ = WindowOf("--onlyvisible --pid " + std::to_string(probe_));
        ASSERT_FALSE(window_.empty()) << "no host window; the probe said:\n" << Contents(dir_ / "probe.out");
        *g = Geometry(window_);
    }

    void ClickAt(int x, int y, const std::string& click = "click 1")
    {
        Xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " " + click);
    }

    // Pixels of the X screen inside the host window that differ from the probe's
    // picture, each of its pixels shown as a scale x scale square.
    long Differences(int left, int top, int scale = 1)
    {
        const fs::path& picture = picture_;
        fs::path shot = dir_ / "shot.png";
        int status = -1;
        Output("import -window root PNG24:" + shot.string(), &status);
        if (status != 0)
            return -1;
        cairo_surface_t* a = cairo_image_surface_create_from_png(shot.c_str());
        cairo_surface_t* b = cairo_image_surface_create_from_png(picture.c_str());
        long differing = -1;
        if (cairo_surface_status(a) == CAIRO_STATUS_SUCCESS && cairo_surface_status(b) == CAIRO_STATUS_SUCCESS) {
            int w = cairo_image_surface_get_width(b), h = cairo_image_surface_get_height(b);
            int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
            const unsigned char* pa = cairo_image_surface_get_data(a);
            const unsigned char* pb = cairo_image_surface_get_data(b);
            if (left + w * scale <= cairo_image_surface_get_width(a) &&
                top + h * scale <= cairo_image_surface_get_height(a)) {
                differing = 0;
                for (int y = 0; y < h * scale; ++y)
                    for (int x = 0; x < w * scale; ++x) {
                        auto va = *reinterpret_cast<const std::uint32_t*>(pa + (top + y) * sa + (left + x) * 4);
                        auto vb = *reinterpret_cast<const std::uint32_t*>(pb + (y / scale) * sb + (x / scale) * 4);
                        differing += (va & 0xFFFFFF) != (vb & 0xFFFFFF);
                    }
            }
        }
        cairo_surface_destroy(a);
        cairo_surface_destroy(b);
        return differing;
    }

    // The host window's close button, as a window manager presses it.
    void CloseHostWindow(const std::string& window)
    {
#if TW_PRESENTER_HAVE_X11
        Display* d = XOpenDisplay(display_.c_str());
        ASSERT_NE(d, nullptr);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = static_cast<Window>(std::stoul(window));
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
        XCloseDisplay(d);
#else
        Xdotool("key alt+F4");
#endif
    }

    // The screen as the X server shows it, within a few seconds of the picture.
    long SettledDifferences(int left, int top, int scale = 1)
    {
        long differing = -1;
        for (int i = 0; i < 40 && differing != 0; ++i) {
            differing = Differences(left, top, scale);
            if (differing != 0)
                std::this_thread::sleep_for(250ms);
        }
        return differing;
    }

    fs::path dir_, log_, picture_;
    std::string window_;
    int hx_ = 0, hy_ = 0, ex_ = 0, ey_ = 0, lx_ = 0, ly_ = 0;
    std::string display_;
    pid_t xvfb_ = 0, probe_ = 0, logo_ = 0;
};

TEST_F(PresenterDisplayTest, APersonClicksTypesAndSeesTheScreenOnARealDisplay)
{
    ASSERT_NO_FATAL_FAILURE(StartDisplay("1024x768"));
    std::map<std::string, int> g;
    ASSERT_NO_FATAL_FAILURE(StartProbe(&g));
    EXPECT_EQ(g["WIDTH"], 800);  // the machine's screen
    EXPECT_EQ(g["HEIGHT"], 600);
    int left = g["X"], top = g["Y"];
    std::string window = window_;
    // The host window bears the active window's caption.
    std::string name;
    for (int i = 0; i < 100 && name != "Probe\n"; ++i, std::this_thread::sleep_for(100ms))
        name = Output("xdotool getwindowname " + window);
    EXPECT_EQ(name, "Probe\n");

    // The host window's focus is the program's activation.
    Xdotool("windowfocus " + window);
    logo_ = Spawn({"xlogo", "-geometry", "60x60+0+0"}, dir_ / "xlogo.out");
    std::string logo = WindowOf("--onlyvisible --name xlogo");
    ASSERT_FALSE(logo.empty());
    Xdotool("windowfocus " + logo);
    EXPECT_TRUE(Logged("activateapp 0"));
    Xdotool("windowfocus " + window);
    EXPECT_TRUE(Logged("activateapp 1", 2));

    // A click on Hello, and the same pixels on the X screen as in the layer's picture.
    ClickAt(left + hx_, top + hy_);
    ASSERT_TRUE(Logged("hello"));
    ASSERT_TRUE(Logged("snapshot"));
    EXPECT_EQ(SettledDifferences(left, top), 0) << "pixels of the X screen differ from " << picture_;

    // A double click on a list entry (the list box's class asks for them).
    ClickAt(left + lx_, top + ly_, "click --repeat 2 --delay 120 1");
    EXPECT_TRUE(Logged("double click Red"));

    // Typing into the edit, Tab to Hello and Enter to press it, Alt+H for its mnemonic.
    ClickAt(left + ex_, top + ey_);
    Xdotool("type --delay 40 'Tidewick 4'");
    Xdotool("key Tab");
    Xdotool("key Return");
    EXPECT_TRUE(Logged("hello", 2)) << "Tab did not reach Hello";
    Xdotool("key alt+h");
    EXPECT_TRUE(Logged("hello", 3)) << "Alt+H did not press Hello";

    // Closing the host window closes the active window, as Alt+F4 does.
    CloseHostWindow(window);
    EXPECT_TRUE(Logged("end 2 Tidewick 4"));
    int status = -1;
    for (int i = 0; i < 300 && probe_ > 0; ++i) {
        if (::waitpid(probe_, &status, WNOHANG) == probe_)
            probe_ = 0;
        else
            std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(probe_, 0) << "the probe did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(PresenterDisplayTest, TheScaleMakesEachPixelASquareAndClicksLandWhereTheyAreShown)
{
    ASSERT_NO_FATAL_FAILURE(StartDisplay("1700x1300"));
    ::setenv("TIDEWICK_SCALE", "2", 1);
    std::map<std::string, int> g;
    ASSERT_NO_FATAL_FAILURE(StartProbe(&g));
    EXPECT_EQ(g["WIDTH"], 1600);
    EXPECT_EQ(g["HEIGHT"], 1200);
    ClickAt(g["X"] + 2 * hx_, g["Y"] + 2 * hy_);
    ASSERT_TRUE(Logged("hello"));
    ASSERT_TRUE(Logged("snapshot"));
    EXPECT_EQ(SettledDifferences(g["X"], g["Y"], 2), 0) << "pixels of the X screen differ from " << picture_;
}

TEST_F(PresenterDisplayTest, AScriptOrTheHeadlessSwitchKeepsTheScreenOffScreenThoughADisplayIsThere)
{
    ASSERT_NO_FATAL_FAILURE(StartDisplay("1024x768"));
    std::ofstream(dir_ / "script.txt") << "wait #101\nclick 1004\ndetach\n";
    struct Case {
        const char* variable;
        std::string value;
    } cases[] = {
        {"TIDEWICK_AUTOMATION", (dir_ / "script.txt").string()},
        {"TIDEWICK_HEADLESS", "1"},
    };
    for (const Case& c : cases) {
        fs::remove(log_);
        ::setenv(c.variable, c.value.c_str(), 1);
        probe_ = Spawn({TW_PRESENTER_PROBE, log_.string(), picture_.string()}, dir_ / "probe.out");
        ::unsetenv(c.variable);
        ASSERT_TRUE(Logged("ready *")) << c.variable;
        // Still running, waiting for input: a presenter would have shown by now.
        EXPECT_TRUE(c.variable != std::string("TIDEWICK_AUTOMATION") || Logged("hello"));
        std::this_thread::sleep_for(1s);
        ASSERT_EQ(::waitpid(probe_, nullptr, WNOHANG), 0) << c.variable;
        EXPECT_EQ(Output("xdotool search --pid " + std::to_string(probe_)), "") << c.variable;
        ::kill(probe_, SIGTERM);
        ::waitpid(probe_, nullptr, 0);
        probe_ = 0;
    }
}

}  // namespace
