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
