#include "user_fixture.h"
#include "user_test_ids.h"

#include <user/screen.h>

namespace {

using namespace platform::user;

COLORREF PixelAt(const ScreenPicture& p, int x, int y)
{
    std::uint32_t v = p.pixels[y * (p.stride / 4) + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(UserTest, TheScreenIsComposedFromTheWindowsInZOrderWithTheirFramesAndFaces)
{
    HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_FORM), nullptr, Plain, 0);
    SetWindowPos(dialog, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(dialog, SW_SHOW);
    automation::Pump();
    ScreenPicture p = ComposeScreen();
    ASSERT_EQ(p.width, 800);
    ASSERT_EQ(p.height, 600);
    EXPECT_EQ(PixelAt(p, 5, 5), RGB(0, 128, 128));        // the desktop
    EXPECT_EQ(PixelAt(p, 150, 100 + 3 + 8), RGB(0, 0, 128));  // the active caption bar
    RECT client;
    GetClientRect(dialog, &client);
    POINT inside{client.right - 3, client.bottom - 3};
    ClientToScreen(dialog, &inside);
    EXPECT_EQ(PixelAt(p, inside.x, inside.y), RGB(192, 192, 192));  // the dialog face
    // The edit's field is white inside its sunken edge.
    RECT edit;
    GetWindowRect(GetDlgItem(dialog, IDC_NAME), &edit);
    EXPECT_EQ(PixelAt(p, edit.right - 4, edit.bottom - 4), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(p, edit.left, edit.top), RGB(128, 128, 128));
    std::vector<RECT> dirty = TakeDirtyRects();
    EXPECT_FALSE(dirty.empty());
    EXPECT_TRUE(TakeDirtyRects().empty());
    auto png = dir_ / "form.png";
    ASSERT_TRUE(automation::Snapshot(png.string(), dialog));
    EXPECT_GT(std::filesystem::file_size(png), 500u);
    if (const char* keep = std::getenv("TW_USER_KEEP_PNG"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
