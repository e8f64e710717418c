// A fresh machine in a scratch folder, and a window class that records the
// messages it gets.
#pragma once

#include <machine/machine.h>
#include <user/automation.h>
#include <winuser.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class UserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("tw-user-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        platform::machine::Machine::Create(dir_);
        platform::machine::Machine::Use(dir_);
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Recorder";
        RegisterClass(&wc);
        Log().clear();
    }
    void TearDown() override
    {
        for (const auto& w : platform::user::automation::TopLevelWindows())
            DestroyWindow(w.hwnd);
        std::filesystem::remove_all(dir_);
    }

    HWND MakeWindow(HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int id = 0)
    {
        return CreateWindowEx(0, "Recorder", "Recorder", style, 10, 10, 200, 150, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    // The messages of one kind the log holds, in order.
    static std::vector<Received> Of(UINT message)
    {
        std::vector<Received> out;
        for (const Received& r : Log())
            if (r.message == message)
                out.push_back(r);
        return out;
    }

    std::filesystem::path dir_;
};
