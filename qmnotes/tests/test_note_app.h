// The notes application as the tests run it: message boxes are recorded and
// answered, so that no test waits on one.
#pragma once

#include "note_app.h"

#include <string>
#include <vector>

class CTestNoteApp : public CNoteApp {
public:
    std::vector<std::string> boxes;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        boxes.push_back(lpszPrompt);
        return IDOK;
    }
};

// The menu bar's pop-up titled name ("&File"); a maximised note puts its
// system menu before the others, so positions do not say which is which.
inline HMENU MenuPopupNamed(HMENU bar, const char* name)
{
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        char text[64] = "";
        ::GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (std::string(text) == name) return ::GetSubMenu(bar, i);
    }
    return NULL;
}
