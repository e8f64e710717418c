#include "page_setup_dlg.h"

#include <cstring>

CPageSetupDlg thePageSetupDlg;

namespace {
constexpr LPCTSTR kSection = "PageSetup";

void Replace(CString& text, LPCTSTR token, LPCTSTR value)
{
    const int at = text.Find(token);
    if (at < 0) return;
    text = text.Left(at) + value + text.Mid(at + static_cast<int>(std::strlen(token)));
}

void Compose(CString& text, const CString& pattern, const CTime& time, LPCTSTR pszName, int nPage)
{
    // The name is escaped so that the time formatting leaves it as it is.
    CString name(pszName != NULL ? pszName : "");
    name.Replace("%", "%%");
    text = pattern;
    CPageSetupDlg::ExpandTokens(text, pszName != NULL ? static_cast<LPCTSTR>(name) : NULL, nPage);
    text = time.Format(text);
}
}  // namespace

void CPageSetupDlg::ExpandTokens(CString& text, LPCTSTR pszName, int nPage)
{
    CString page;
    page.Format("%d", nPage);
    Replace(text, "&p", page);
    Replace(text, "&f", pszName != NULL ? pszName : "");
}

void CPageSetupDlg::GetHeaderText(CString& text, const CTime& time, LPCTSTR pszName, int nPage) const
{
    Compose(text, m_strHeader, time, pszName, nPage);
}

void CPageSetupDlg::GetFooterText(CString& text, const CTime& time, LPCTSTR pszName, int nPage) const
{
    Compose(text, m_strFooter, time, pszName, nPage);
}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOOTER, m_strFooter);
    DDX_Text(pDX, IDC_HEADER, m_strHeader);
    DDX_Radio(pDX, IDC_FOOTER_FILE_TIME, m_nFooterTime);
    DDX_Radio(pDX, IDC_HEADER_FILE_TIME, m_nHeaderTime);
}

void CPageSetupDlg::LoadSettings()
{
    CWinApp* app = AfxGetApp();
    m_strHeader = m_strHeaderLoaded = app->GetProfileString(kSection, "Header", "File: &f");
    m_strFooter = m_strFooterLoaded = app->GetProfileString(kSection, "Footer", "Page: &p");
    m_nHeaderTime = m_nHeaderTimeLoaded = static_cast<int>(app->GetProfileInt(kSection, "HeaderTime", 0));
    m_nFooterTime = m_nFooterTimeLoaded = static_cast<int>(app->GetProfileInt(kSection, "FooterTime", 0));
}

void CPageSetupDlg::SaveSettings()
{
    CWinApp* app = AfxGetApp();
    if (std::strcmp(m_strHeader, m_strHeaderLoaded) != 0) app->WriteProfileString(kSection, "Header", m_strHeader);
    if (std::strcmp(m_strFooter, m_strFooterLoaded) != 0) app->WriteProfileString(kSection, "Footer", m_strFooter);
    if (m_nHeaderTime != m_nHeaderTimeLoaded) app->WriteProfileInt(kSection, "HeaderTime", m_nHeaderTime);
    if (m_nFooterTime != m_nFooterTimeLoaded) app->WriteProfileInt(kSection, "FooterTime", m_nFooterTime);
    m_strHeaderLoaded = m_strHeader;
    m_strFooterLoaded = m_strFooter;
    m_nHeaderTimeLoaded = m_nHeaderTime;
    m_nFooterTimeLoaded = m_nFooterTime;
}
