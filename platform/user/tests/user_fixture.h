// A fresh machine in a scratch folder, and a window class that records the
// messages it gets.
#pragma once

#include <user/automation.h>
#include <winuser.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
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
        machine_.emplace();
        dir_ = machine_->dir();
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Recorder";
        RegisterClass(&wc);
        Log().clear();
    }
    void TearDown() override
    {
        namespace automation = platform::user::automation;
        for (const auto& w : automation::TopLevelWindows())
            DestroyWindow(w.hwnd);
        // A script a test ran, the handler it gave for failures and the
        // virtual clock it switched to would drive the next test's loops.
        automation::Detach();
        automation::SetFailureHandler(nullptr);
        automation::UseVirtualClock(false);
        machine_.reset();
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

    std::optional<platform::machine::testing::TempMachine> machine_;
    std::filesystem::path dir_;  // the machine's folder
};
