// The tip window of control bars: a small pop-up in the info colours that
// names the tool under the mouse, shown without taking the activation.
#pragma once

#include <afxwin/platform_headers.h>

#include <string>

namespace platform::afx {

class ToolTipWindow {
public:
    // The window class scripts find the tip by.
    static constexpr const char* kClassName = "tooltips_class32";

    ToolTipWindow() = default;
    ~ToolTipWindow();
    ToolTipWindow(const ToolTipWindow&) = delete;
    ToolTipWindow& operator=(const ToolTipWindow&) = delete;

    // Shows text with its top left corner near screen point at (kept on the
    // screen), owned by owner's top-level window.
    void Show(HWND owner, const std::string& text, POINT at);
    void Hide();
    bool IsShown() const;
    void Destroy();

private:
    HWND m_hWnd = NULL;
};

}  // namespace platform::afx
