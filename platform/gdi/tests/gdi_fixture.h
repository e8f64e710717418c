// A white memory bitmap to draw on and probe, and a scratch folder; every
// test runs on a fresh machine of its own (tests/environment.cpp).
#pragma once

#include <gdi/gdi.h>
#include <wingdi.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { Make(64, 48); }
    void TearDown() override
    {
        Release();
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }

    void Make(int width, int height)
    {
        Release();
        dc = CreateCompatibleDC(nullptr);
        // Compatible with the screen: a fresh memory DC would give monochrome.
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        DeleteDC(screen);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

    void Release()
    {
        if (!dc) return;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        dc = nullptr;
    }

    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    // A row of pixels as text: '#' for black, '.' for white, '?' for others.
    std::string Row(int y, int from, int to) const
    {
        std::string s;
        for (int x = from; x < to; ++x) {
            COLORREF c = At(x, y);
            s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
        }
        return s;
    }

    std::filesystem::path Scratch()
    {
        if (scratch_.empty()) {
            std::string name = std::string("tw-gdi-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
            scratch_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
            std::filesystem::create_directories(scratch_);
        }
        return scratch_;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;

private:
    std::filesystem::path scratch_;
};
