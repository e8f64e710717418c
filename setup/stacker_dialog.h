// Dialog 143: asked on every run of the copy page whether disk compression
// runs on the destination drive; the answer is the delay interval it is
// given (Yes: the value typed, kept within 5 to 50; No: 0).
#pragma once

#include <afxwin.h>

class CStackerDialog : public CDialog {
public:
    static constexpr int kMinimumDelay = 5;
    static constexpr int kMaximumDelay = 50;

    CStackerDialog(CWnd* pParent, int& nDelay);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    int& m_nDelay;
};
