// The notes application as the tests run it: message boxes are recorded and
// answered, so that no test waits on one.
#pragma once

#include "note_app.h"

#include <afxwin.h>

#include <memory>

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

    // Starts the application as the program would, with a fresh main window.
    // The quit message the last test's main window left would end any modal
    // loop at once, so it goes first.
    BOOL Start(const char* commandLine = "")
    {
        MSG quit;
        while (::PeekMessage(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        commandLine_ = commandLine;
        AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine_.data(), SW_SHOWNORMAL);
        return InitInstance();
    }
    // The program's own loop, one pass until the queue is empty:
    // accelerators and the modeless dialogs' keys go through
    // PreTranslateMessage. A quit message stays for the loop it would end.
    void RunMessages()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (!PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
    }
    // Ends the main window and lets idle time clear up after it. The
    // templates go too, so that the next start numbers its notes from 1
    // again, as a new process would.
    void Stop()
    {
        if (m_pMainWnd != NULL) m_pMainWnd->DestroyWindow();
        m_pMainWnd = NULL;
        OnIdle(1);
        m_pDocManager = NULL;
        std::destroy_at(&m_docManager);
        std::construct_at(&m_docManager);
    }

private:
    std::string commandLine_;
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
