#include "about_dlg.h"

#include <algorithm>

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CString CAboutDlg::MemoryText()
{
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    ::GlobalMemoryStatus(&status);
    CString format, text;
    format.LoadString(IDS_MEM_KB);
    text.Format(format, static_cast<unsigned long>(status.dwTotalPhys >> 10));
    return text;
}

CString CAboutDlg::DiskText()
{
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    CString text;
    if (!::GetDiskFreeSpace(NULL, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
        text.LoadString(IDS_DISK_UNAVAILABLE);
        return text;
    }
    const unsigned long long kb =
        static_cast<unsigned long long>(freeClusters) * sectorsPerCluster * bytesPerSector / 1024;
    CString format;
    format.LoadString(IDS_DISK_FREE);
    // The figure is shown in the 32 bits the format takes.
    text.Format(format, static_cast<unsigned long>(std::min<unsigned long long>(kb, 0xFFFFFFFFull)));
    return text;
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_icon.SubclassDlgItem(IDC_ICON_BUTTON, this)) m_icon.SizeToContent();
    SetDlgItemText(IDC_AVAIL_MEM, MemoryText());
    SetDlgItemText(IDC_DISK_SPACE, DiskText());
    return TRUE;
}
