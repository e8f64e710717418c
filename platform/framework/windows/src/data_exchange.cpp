// Data exchange between a dialog's members and its controls, with the
// framework's checks and their messages.
#include <afxwin.h>

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "thread_state.h"

using platform::afx::GetThreadState;

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    auto& state = GetThreadState();
    HWND previousLockout = state.hLockoutNotifyWindow;
    state.hLockoutNotifyWindow = m_hWnd;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        ok = TRUE;
    } catch (CException* e) {
        // A failed check has told the user already; anything else is reported here.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            AfxMessageBox(platform::afx::ExceptionText(e), MB_ICONEXCLAMATION);
        e->Delete();
    }
    state.hLockoutNotifyWindow = previousLockout;
    return ok;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // A data exchange naming a control the template does not have is a program fault.
    if (hWndCtrl == NULL) AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != NULL) {
        // Back to the field at fault, its text selected for retyping.
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

std::string WindowText(HWND hWnd)
{
    int length = ::GetWindowTextLength(hWnd);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowText(hWnd, buffer.data(), length + 1);
    return buffer.data();
}

// Sets the text only when it differs, so that an unchanged field neither
// flickers nor sends a change notification.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR text)
{
    if (WindowText(hWnd) != text) ::SetWindowText(hWnd, text);
}

[[noreturn]] void FailWith(CDataExchange* pDX, const std::string& prompt)
{
    AfxMessageBox(prompt.c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A whole number in the field: blanks around it, nothing else.
bool ParseWhole(const std::string& text, bool isSigned, long long& value)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!isSigned && *begin == '-') return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

template <class T>
void ExchangeWhole(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue, const char* format,
                   const char* prompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseWhole(WindowText(hWndCtrl), minValue < 0, parsed) || parsed < minValue || parsed > maxValue)
            FailWith(pDX, prompt);
        value = static_cast<T>(parsed);
    } else {
        char text[32];
        std::snprintf(text, sizeof text, format, static_cast<long long>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

std::string RangePrompt(const char* kind, const std::string& low, const std::string& high)
{
    return std::string("Please enter ") + kind + " between " + low + " and " + high + ".";
}

template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* kind)
{
    // Out-of-range data shown in the dialog is left alone; only the user's input is refused.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    FailWith(pDX, RangePrompt(kind, std::to_string(minVal), std::to_string(maxVal)));
}

}  // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hWndCtrl).c_str();
    } else {
        SetWindowTextIfChanged(hWndCtrl, value);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeWhole(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%lld", "Please enter an integer.");
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeWhole(pDX, nIDC, value, 0, UINT32_MAX, "%lld", "Please enter a positive integer.");
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeWhole(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%lld", "Please enter an integer.");
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeWhole(pDX, nIDC, value, INT16_MIN, INT16_MAX, "%lld", "Please enter an integer.");
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeWhole(pDX, nIDC, value, 0, 255, "%lld", "Please enter an integer between 0 and 255.");
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        std::string text = WindowText(hWndCtrl);
        const char* begin = text.c_str();
        char* end = nullptr;
        double parsed = std::strtod(begin, &end);
        while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
        if (end == begin || *end != '\0') FailWith(pDX, "Please enter a number.");
        value = parsed;
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", DBL_DIG, value);
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

static bool IsRadioButton(HWND hWnd)
{
    DWORD type = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE)) & 0x0F;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // nIDC is the first button of a group: the group runs to the next
    // control with WS_GROUP; value is the index of the checked button, -1 for none.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    do {
        if (IsRadioButton(hWndCtrl)) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0) value = index;
            } else {
                ::SendMessage(hWndCtrl, BM_SETCHECK, index == value, 0);
            }
            ++index;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(static_cast<DWORD>(::GetWindowLong(hWndCtrl, GWL_STYLE)) & WS_GROUP));
}

static void SaveComboText(HWND hWndCtrl, CString& value)
{
    // A drop-down list has no edit text of its own: its text is the selection's.
    std::string text = WindowText(hWndCtrl);
    if (text.empty()) {
        int index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
        if (index != CB_ERR) {
            int length = static_cast<int>(::SendMessage(hWndCtrl, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
            std::vector<char> buffer(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
            ::SendMessage(hWndCtrl, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
            text = buffer.data();
        }
    }
    value = text.c_str();
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SaveComboText(hWndCtrl, value);
    } else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR) {
        // No entry begins with the text: it stands in the edit (a drop-down list ignores it).
        SetWindowTextIfChanged(hWndCtrl, value);
    }
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != NULL) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "an integer");
}

