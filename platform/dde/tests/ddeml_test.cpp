#include "temp_machine.h"

#include <ddeml.h>
#include <winbase.h>
#include <winuser.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using platform::machine::testing::TempMachine;

namespace {

// A server of the service "TESTSRV", topic "System": executes are recorded
// and refused when they say "no"; the item "List" answers "a\r\nb\r\n".
struct Server {
    static inline DWORD instance = 0;
    static inline std::mutex mutex;
    static inline std::vector<std::string> log;
    static inline std::atomic<DWORD> callbackThread{0};

    static std::string Text(HSZ hsz)
    {
        char buffer[256] = {};
        DdeQueryString(instance, hsz, buffer, sizeof buffer, CP_WINANSI);
        return buffer;
    }
    static void Log(const std::string& line)
    {
        std::lock_guard lock(mutex);
        log.push_back(line);
    }
    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
    {
        callbackThread = GetCurrentThreadId();
        switch (type) {
        case XTYP_CONNECT:
            Log("connect " + Text(hsz1) + " " + Text(hsz2));
            return reinterpret_cast<HDDEDATA>(lstrcmpi(Text(hsz1).c_str(), "System") == 0);
        case XTYP_CONNECT_CONFIRM: Log("confirm"); return nullptr;
        case XTYP_DISCONNECT: Log("disconnect"); return nullptr;
        case XTYP_EXECUTE: {
            DWORD size = 0;
            std::string text(reinterpret_cast<const char*>(DdeAccessData(data, &size)));
            DdeUnaccessData(data);
            Log("execute " + text);
            return reinterpret_cast<HDDEDATA>(uintptr_t(text == "no" ? DDE_FNOTPROCESSED : DDE_FACK));
        }
        case XTYP_REQUEST:
            if (Text(hsz2) != "List") return nullptr;
            return DdeCreateDataHandle(instance, (LPBYTE) "a\r\nb\r\n", 7, 0, hsz2, CF_TEXT, 0);
        default: return nullptr;
        }
    }
    static bool Start()
    {
        log.clear();
        instance = 0;
        if (DdeInitialize(&instance, Callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return false;
        HSZ name = DdeCreateStringHandle(instance, "TESTSRV", CP_WINANSI);
        bool ok = DdeNameService(instance, name, nullptr, DNS_REGISTER) != nullptr;
        DdeFreeStringHandle(instance, name);
        return ok;
    }
};

struct Client {
    DWORD instance = 0;
    Client() { EXPECT_EQ(DdeInitialize(&instance, nullptr, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR)); }
    ~Client() { DdeUninitialize(instance); }
    HCONV Connect(const char* service, const char* topic)
    {
        HSZ s = DdeCreateStringHandle(instance, service, CP_WINANSI);
        HSZ t = DdeCreateStringHandle(instance, topic, CP_WINANSI);
        HCONV c = DdeConnect(instance, s, t, nullptr);
        DdeFreeStringHandle(instance, s);
        DdeFreeStringHandle(instance, t);
        return c;
    }
    HDDEDATA Execute(HCONV conv, const char* text, DWORD timeout = 1000)
    {
        DWORD result = 0;
        return DdeClientTransaction((LPBYTE)text, static_cast<DWORD>(std::strlen(text) + 1), conv, nullptr, CF_TEXT,
                                    XTYP_EXECUTE, timeout, &result);
    }
    std::string Request(HCONV conv, const char* item)
    {
        HSZ h = DdeCreateStringHandle(instance, item, CP_WINANSI);
        HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, h, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        DdeFreeStringHandle(instance, h);
        if (!data) return "(none)";
        DWORD size = 0;
        std::string text(reinterpret_cast<const char*>(DdeAccessData(data, &size)));
        DdeUnaccessData(data);
        DdeFreeDataHandle(data);
        return text;
    }
};

}  // namespace

TEST(Ddeml, StringHandlesIgnoreCaseAndTheEmptyTextIsTheNullHandle)
{
    TempMachine tm;
    Client c;
    HSZ a = DdeCreateStringHandle(c.instance, "Progman", CP_WINANSI);
    HSZ b = DdeCreateStringHandle(c.instance, "PROGMAN", CP_WINANSI);
    EXPECT_EQ(a, b);
    char text[4] = {};
    EXPECT_EQ(DdeQueryString(c.instance, a, nullptr, 0, CP_WINANSI), 7u);
    EXPECT_EQ(DdeQueryString(c.instance, a, text, sizeof text, CP_WINANSI), 3u);  // cut to fit, with its zero
    EXPECT_STREQ(text, "Pro");
    EXPECT_EQ(DdeCreateStringHandle(c.instance, "", CP_WINANSI), nullptr);
    EXPECT_EQ(DdeCreateStringHandle(c.instance, std::string(256, 'x').c_str(), CP_WINANSI), nullptr);
    EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
    EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_NO_ERROR));
    EXPECT_TRUE(DdeFreeStringHandle(c.instance, a));
    EXPECT_TRUE(DdeFreeStringHandle(c.instance, b));
    EXPECT_FALSE(DdeFreeStringHandle(c.instance, b));  // both counts are gone

    HDDEDATA d = DdeCreateDataHandle(c.instance, (LPBYTE) "xyz", 3, 2, nullptr, CF_TEXT, 0);
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(d, &size);
    EXPECT_EQ(size, 5u);  // the offset is room before the bytes
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 2, 3), "xyz");
    DdeUnaccessData(d);
    EXPECT_TRUE(DdeFreeDataHandle(d));
    EXPECT_FALSE(DdeFreeDataHandle(d));
}

TEST(Ddeml, AnInstanceThatEndsGivesBackTheStringHandlesItKept)
{
    TempMachine tm;
    {
        Client gone;
        DdeCreateStringHandle(gone.instance, "Leftover", CP_WINANSI);  // never freed
    }
    Client c;
    HSZ h = DdeCreateStringHandle(c.instance, "LEFTOVER", CP_WINANSI);
    char text[16] = {};
    DdeQueryString(c.instance, h, text, sizeof text, CP_WINANSI);
    EXPECT_STREQ(text, "LEFTOVER");  // a new string, as this instance wrote it
    EXPECT_TRUE(DdeFreeStringHandle(c.instance, h));
    EXPECT_FALSE(DdeFreeStringHandle(c.instance, h));
}

TEST(Ddeml, ExecuteAndRequestReachAServerOfTheSameThread)
{
    TempMachine tm;
    ASSERT_TRUE(Server::Start());
    {
        Client c;
        EXPECT_EQ(c.Connect("TESTSRV", "Other"), nullptr);  // the server refused the topic
        EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
        HCONV conv = c.Connect("testsrv", "SYSTEM");
        ASSERT_NE(conv, nullptr);
        EXPECT_NE(c.Execute(conv, "[go]"), nullptr);
        EXPECT_EQ(c.Execute(conv, "no"), nullptr);
        EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_NOTPROCESSED));
        EXPECT_EQ(c.Request(conv, "List"), "a\r\nb\r\n");
        EXPECT_EQ(c.Request(conv, "Other"), "(none)");
        EXPECT_TRUE(DdeDisconnect(conv));
        EXPECT_FALSE(DdeDisconnect(conv));
        EXPECT_EQ(c.Execute(conv, "[late]"), nullptr);
    }
    // The end of the conversation reaches the server through its message loop.
    MSG msg;
    for (int i = 0; i < 200 && (Server::log.empty() || Server::log.back() != "disconnect"); ++i) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        Sleep(5);
    }
    EXPECT_EQ(Server::log, (std::vector<std::string>{"connect Other TESTSRV", "connect SYSTEM testsrv", "confirm",
                                                      "execute [go]", "execute no", "disconnect"}));
    EXPECT_TRUE(DdeUninitialize(Server::instance));
    EXPECT_FALSE(std::filesystem::exists(tm.dir() / "dde" / "TESTSRV"));
}

TEST(Ddeml, NoServerFailsAtOnceAndAStaleSocketIsTakenOver)
{
    TempMachine tm;
    Client c;
    EXPECT_EQ(c.Connect("TESTSRV", "System"), nullptr);
    EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
    // What a server that was killed leaves behind.
    ASSERT_TRUE(Server::Start());
    std::filesystem::path socket = tm.dir() / "dde" / "TESTSRV";
    std::filesystem::path saved = tm.dir() / "dde" / "saved";
    std::filesystem::rename(socket, saved);
    DdeUninitialize(Server::instance);
    std::filesystem::rename(saved, socket);
    EXPECT_EQ(c.Connect("TESTSRV", "System"), nullptr);
    ASSERT_TRUE(Server::Start());
    HCONV conv = c.Connect("TESTSRV", "System");
    EXPECT_NE(conv, nullptr);
    // While it lives, a second server of the same name is refused.
    DWORD second = 0;
    ASSERT_EQ(DdeInitialize(&second, Server::Callback, APPCLASS_STANDARD, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ name = DdeCreateStringHandle(second, "TESTSRV", CP_WINANSI);
    EXPECT_EQ(DdeNameService(second, name, nullptr, DNS_REGISTER), nullptr);
    EXPECT_EQ(DdeGetLastError(second), static_cast<UINT>(DMLERR_DLL_USAGE));
    DdeUninitialize(second);
    EXPECT_NE(c.Execute(conv, "[still]"), nullptr);
    DdeUninitialize(Server::instance);
}

TEST(Ddeml, AServerThreadAnswersFromItsLoopAndALateAnswerIsDropped)
{
    TempMachine tm;
    std::atomic<bool> started{false}, stop{false}, pump{false}, paused{false};
    std::atomic<DWORD> serverThread{0};
    std::thread server([&] {
        serverThread = GetCurrentThreadId();
        started = Server::Start();
        MSG msg;
        while (!stop) {
            // Between messages only: a callback under way is finished first.
            paused = !pump;
            if (pump && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        DdeUninitialize(Server::instance);
    });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        Client c;
        pump = true;
        HCONV conv = c.Connect("TESTSRV", "System");
        ASSERT_NE(conv, nullptr);
        EXPECT_EQ(Server::callbackThread.load(), serverThread.load());
        // A server that does not get to its loop in time: the transaction fails.
        pump = false;
        while (!paused) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(c.Execute(conv, "[slow]", 100), nullptr);
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
        EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_EXECACKTIMEOUT));
        pump = true;
        // The answer to "[slow]" comes first and is not taken for this one's.
        EXPECT_EQ(c.Execute(conv, "no", 2000), nullptr);
        EXPECT_EQ(DdeGetLastError(c.instance), static_cast<UINT>(DMLERR_NOTPROCESSED));
        EXPECT_NE(c.Execute(conv, "[fast]", 2000), nullptr);
    }
    stop = true;
    server.join();
}
