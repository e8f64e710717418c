// The application object of the window classes' tests, and a fixture that
// gives each test a fresh machine with the application started on it.
#pragma once

#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_machine.h"

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Window Tests") {}

    // Message boxes are recorded and answered OK, so that no test waits on one.
    std::vector<std::string> boxes;
    std::vector<UINT> exceptionMessages;
    int exitOffset = 0;
    UINT appCommand = 0;  // a command id the application handles

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (appCommand != 0 && nID == appCommand && (nCode == CN_COMMAND || nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))) {
            if (pHandlerInfo != NULL) pHandlerInfo->pTarget = this;
            return nCode == CN_COMMAND || pHandlerInfo != NULL;
        }
        return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    bool realBoxes = false;  // the window manager's own message boxes instead

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override
    {
        boxes.push_back(lpszPrompt);
        return realBoxes ? CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt) : IDOK;
    }
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override
    {
        exceptionMessages.push_back(pMsg->message);
        return CWinApp::ProcessWndProcException(e, pMsg);
    }
    int ExitInstance() override { return exitOffset + CWinApp::ExitInstance(); }
};

extern CTestApp theApp;

class AfxWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static char commandLine[] = "";
        AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine, SW_SHOWNORMAL);
        theApp.boxes.clear();
        theApp.exceptionMessages.clear();
        theApp.exitOffset = 0;
        theApp.appCommand = 0;
        theApp.realBoxes = false;
    }
    void TearDown() override
    {
        theApp.m_pMainWnd = NULL;
        theApp.OnIdle(1);  // temporaries go, as at idle time
    }

    platform::machine::testing::TempMachine machine_;
};
