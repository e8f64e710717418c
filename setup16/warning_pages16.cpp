#include "warning_pages16.h"

#include <path.h>

#include <string>
#include <vector>

#include "removal_guard.h"
#include "setup16_ids.h"
#include "setup_app.h"
#include "setup_ids.h"
#include "small_pages.h"

namespace {

const char kRemLine[] = "rem Added By Tidewick 4.0 Setup";
const char kShareLine[] = "LH SHARE /L:500 /F:5100";
const char kDosLineEnd[] = "\r\n";
const char kWinmm16[] = "winmm16.dll";
const char kWin32sDriver[] = "w32s.386";
const char kRemovalBatch[] = "delwin32.bat";
// The drive letters in the order the search for AUTOEXEC.BAT takes them:
// the disks first, the diskette drives last.
const char kAutoexecDriveOrder[] = "CDEFGHIJKLMNOPQRSTUVWXYZAB";

BOOL ReadWholeFile(LPCTSTR lpszPath, std::string& text)
{
    HANDLE file = ::CreateFile(lpszPath, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    text.clear();
    char buffer[4096];
    DWORD read = 0;
    BOOL ok = TRUE;
    while ((ok = ::ReadFile(file, buffer, sizeof buffer, &read, NULL)) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    return ok;
}

BOOL WriteWholeFile(LPCTSTR lpszPath, const std::string& text)
{
    HANDLE file = ::CreateFile(lpszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, text.data(), DWORD(text.size()), &written, NULL) && written == text.size();
    ok = ::CloseHandle(file) && ok;
    return ok;
}

// Whole lines, each with the line end it had (the last may have none).
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

BOOL HasMedia(char letter)
{
    char root[] = {letter, ':', '\\', '\0'};
    if (::GetDriveType(root) <= DRIVE_NO_ROOT_DIR)
        return FALSE;
    DWORD serial = 0;
    return ::GetVolumeInformation(root, NULL, 0, &serial, NULL, NULL, NULL, 0);
}

CString SystemIniPath()
{
    CPath ini;
    ini.SetToWindowsDir();
    ini.SetFileName("SYSTEM.INI");
    return CString(static_cast<LPCTSTR>(ini));
}

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// "C:\WINDOWS\SYSTEM" without a trailing backslash, for comparisons.
CString DirectoryOf(const CPath& path)
{
    CString dir;
    path.GetDriveDir(dir);
    if (dir.GetLength() > 3 && dir[dir.GetLength() - 1] == '\\')
        dir = dir.Left(dir.GetLength() - 1);
    return dir;
}

// TRUE when dir is inside (or is) the directory of, both canonical.
BOOL IsWithin(const CString& dir, const CString& of)
{
    if (dir.GetLength() < of.GetLength() || dir.Left(of.GetLength()).CompareNoCase(of) != 0)
        return FALSE;
    return dir.GetLength() == of.GetLength() || of[of.GetLength() - 1] == '\\' || dir[of.GetLength()] == '\\';
}

const char kCtrlZ = '\x1A';

}  // namespace

CString CanonicalPath(const CString& strPath)
{
    CString path = strPath;
    path.Replace('/', '\\');
    if (path.GetLength() < 3 || !isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' || path[2] != '\\')
        return CString();
    CStringArray parts;
    int start = 3;
    while (start <= path.GetLength()) {
        int end = path.Find('\\', start);
        if (end < 0)
            end = path.GetLength();
        CString part = path.Mid(start, end - start);
        start = end + 1;
        if (part.IsEmpty() || part == ".")
            continue;
        if (part == "..") {
            // Above the root there is nothing.
            if (parts.GetSize() == 0)
                return CString();
            parts.RemoveAt(parts.GetSize() - 1);
            continue;
        }
        // A name of dots only, or one with blanks at its ends, is no
        // directory MS-DOS would name the same way.
        if (part.SpanIncluding(".") == part || part != Trimmed(part))
            return CString();
        parts.Add(part);
    }
    CString canonical;
    canonical.Format("%c:\\", char(toupper(static_cast<unsigned char>(path[0]))));
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        canonical += (i > 0 ? "\\" : "") + parts[i];
    return canonical;
}

AutoexecEdit AddShareToAutoexec(CString* pFound)
{
    CString autoexec;
    for (const char* letter = kAutoexecDriveOrder; *letter != '\0'; ++letter) {
        if (!HasMedia(*letter))
            continue;
        CString candidate;
        candidate.Format("%c:\\AUTOEXEC.BAT", *letter);
        // The first one that opens for reading with nobody else in it.
        HANDLE file = ::CreateFile(candidate, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        ::CloseHandle(file);
        autoexec = candidate;
        break;
    }
    if (autoexec.IsEmpty())
        return AutoexecEdit::NotFound;
    if (pFound != NULL)
        *pFound = autoexec;

    CString backup = autoexec.Left(autoexec.GetLength() - 3) + "BAK";
    if (::GetFileAttributes(backup) != INVALID_FILE_ATTRIBUTES && !::DeleteFile(backup))
        return AutoexecEdit::Unchanged;
    std::string text;
    if (!ReadWholeFile(autoexec, text))
        return AutoexecEdit::Unchanged;
    if (!::MoveFile(autoexec, backup))
        return AutoexecEdit::Unchanged;

    // MS-DOS reads no further than a Ctrl-Z: the new lines go before it,
    // and what follows it stays where it was.
    std::string pastTheEnd;
    if (size_t mark = text.find(kCtrlZ); mark != std::string::npos) {
        pastTheEnd = text.substr(mark);
        text.erase(mark);
    }
    std::vector<std::string> lines = SplitLines(text);
    size_t at = lines.size();
    for (size_t i = 0; i < lines.size() && at == lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find("PATH") != std::string::npos || line.find("path") != std::string::npos ||
            line.find("Path") != std::string::npos)
            at = i;
    }
    // A last line without its end would run into the new ones.
    if (at == lines.size() && !lines.empty() && lines.back().back() != '\n')
        lines.back() += kDosLineEnd;
    lines.insert(lines.begin() + std::ptrdiff_t(at), std::string(kShareLine) + kDosLineEnd);
    lines.insert(lines.begin() + std::ptrdiff_t(at), std::string(kRemLine) + kDosLineEnd);
    std::string edited;
    for (const std::string& line : lines)
        edited += line;
    edited += pastTheEnd;
    if (!WriteWholeFile(autoexec, edited)) {
        // The old file goes back to its name: the user's start-up is never lost.
        ::DeleteFile(autoexec);
        ::MoveFile(backup, autoexec);
        return AutoexecEdit::Unchanged;
    }
    return AutoexecEdit::Done;
}

CWin32sRemoval FindOldWin32s()
{
    CWin32sRemoval removal;
    std::vector<char> buffer(32768);
    DWORD n = ::GetPrivateProfileSection("386Enh", buffer.data(), DWORD(buffer.size()), SystemIniPath());
    CPath windowsDir, systemDir;
    windowsDir.SetToWindowsDir();
    systemDir.SetToSystemDir();
    CString windows = CanonicalPath(DirectoryOf(windowsDir)), system = CanonicalPath(DirectoryOf(systemDir));
    for (const char* entry = buffer.data(); entry < buffer.data() + n && *entry != '\0'; entry += strlen(entry) + 1) {
        CString text = entry;
        int eq = text.Find('=');
        if (eq < 0 || Trimmed(text.Left(eq)).CompareNoCase("device") != 0)
            continue;
        CString value = Trimmed(text.Mid(eq + 1));
        CString raw = value;
        raw.Replace('/', '\\');
        if (raw.Mid(raw.ReverseFind('\\') + 1).CompareNoCase(kWin32sDriver) != 0)
            continue;
        // Only the driver's own directory may go: never a root, the Windows
        // or the System directory, nor anything that holds one of them, and
        // nothing whose name does not say plainly which directory it is.
        CString driver = CanonicalPath(value);
        int slash = driver.ReverseFind('\\');
        CString dir = slash > 2 ? driver.Left(slash) : CString();
        if (!dir.IsEmpty() && !windows.IsEmpty() && !system.IsEmpty() && !IsWithin(windows, dir) &&
            !IsWithin(system, dir) && IsRemovableDirectory(dir)) {
            removal.strDriverLine = value;
            removal.strDriverDir = dir;
        }
        break;
    }
    return removal;
}

BOOL RemoveWinmm16FromDrivers()
{
    CString ini = SystemIniPath();
    char drivers[256] = {};
    ::GetPrivateProfileString("boot", "drivers", "mmsystem.dll", drivers, sizeof drivers, ini);
    CString value = drivers, lower = drivers;
    lower.MakeLower();
    int at = lower.Find(kWinmm16);
    if (at < 0)
        return TRUE;
    int length = int(sizeof kWinmm16) - 1;
    value = value.Left(at) + value.Mid(at + length);
    return ::WritePrivateProfileString("boot", "drivers", value, ini);
}

BOOL RemoveSystemIniLine(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    CString ini = SystemIniPath();
    std::string text;
    if (!ReadWholeFile(ini, text))
        return FALSE;
    std::vector<std::string> lines = SplitLines(text);
    BOOL inSection = FALSE;
    for (size_t i = 0; i < lines.size(); ++i) {
        CString line = lines[i].c_str();
        line.TrimRight("\r\n");
        CString trimmed = Trimmed(line);
        if (!trimmed.IsEmpty() && trimmed[0] == '[') {
            int close = trimmed.Find(']');
            CString name = Trimmed(trimmed.Mid(1, close < 0 ? trimmed.GetLength() - 1 : close - 1));
            inSection = name.CompareNoCase(lpszSection) == 0;
            continue;
        }
        int eq = trimmed.Find('=');
        if (!inSection || eq < 0 || Trimmed(trimmed.Left(eq)).CompareNoCase(lpszKey) != 0 ||
            Trimmed(trimmed.Mid(eq + 1)) != lpszValue)
            continue;
        lines.erase(lines.begin() + std::ptrdiff_t(i));
        std::string edited;
        for (const std::string& kept : lines)
            edited += kept;
        return WriteWholeFile(ini, edited);
    }
    return FALSE;
}

CString BuildRemovalBatch(const CWin32sRemoval& removal, const CString& strSystemDir, const CString& strProgramDir)
{
    CStringArray lines;
    auto driveOf = [](const CString& dir) { return char(toupper(static_cast<unsigned char>(dir[0]))); };
    auto changeTo = [](char drive) {
        CString line;
        line.Format("%c:", drive);
        return line;
    };
    char program = driveOf(strProgramDir), system = driveOf(strSystemDir);
    char current = program;
    if (!removal.strDriverDir.IsEmpty()) {
        char driver = driveOf(removal.strDriverDir);
        if (driver != program)
            lines.Add(changeTo(driver));
        lines.Add("deltree /Y " + removal.strDriverDir.Mid(2));
        current = driver;
    }
    if (system != current)
        lines.Add(changeTo(system));
    lines.Add("cd " + strSystemDir.Mid(2));
    for (LPCTSTR name : {"win32s.ini", "win32s16.dll", "winmm16.dll", "w32sys.dll"})
        lines.Add(CString("del ") + name);
    if (program != system)
        lines.Add(changeTo(program));
    lines.Add("cd " + strProgramDir.Mid(2));
    for (LPCTSTR name : {"setup16.exe", "setup16.ini", "qm_setup.ini", "zpw2.ico", "delwin32.pif", kRemovalBatch})
        lines.Add(CString("del ") + name);
    CString batch;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (i > 0)
            batch += kDosLineEnd;
        batch += lines[i];
    }
    return batch;
}

// ---- CShareWarningPage16

CShareWarningPage16::CShareWarningPage16() : CWizardPage(IDD_SHARE_WARNING, kEndOfSetup) {}

void CShareWarningPage16::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PAGE_CHECK, m_bAddShare);
}

void CShareWarningPage16::OnOK()
{
    UpdateData(TRUE);
    if (m_bAddShare) {
        switch (AddShareToAutoexec()) {
        case AutoexecEdit::Done:
            // Returns only when an application kept Windows running.
            ::ExitWindows(0, EW_REBOOTSYSTEM);
            break;
        case AutoexecEdit::NotFound: AfxMessageBox(IDS_NO_AUTOEXEC, MB_OK | MB_ICONEXCLAMATION); break;
        case AutoexecEdit::Unchanged: AfxMessageBox(IDS_AUTOEXEC_UNCHANGED, MB_OK | MB_ICONEXCLAMATION); break;
        }
    }
    CWizardPage::OnOK();
}

// ---- COldWin32sPage16

COldWin32sPage16::COldWin32sPage16() : CWizardPage(IDD_OLD_WIN32S, kEndOfSetup) {}

void COldWin32sPage16::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PAGE_CHECK, m_bOpenInstructions);
    DDX_Check(pDX, IDC_SECOND_CHECK, m_bRemoveWin32s);
}

void COldWin32sPage16::OnOK()
{
    UpdateData(TRUE);
    if (m_bRemoveWin32s)
        RemoveOldWin32s();
    SetNextPage(IDD_NOT_INSTALLED);
    CWizardPage::OnOK();
}

void COldWin32sPage16::RemoveOldWin32s()
{
    CWin32sRemoval removal = FindOldWin32s();
    CPath systemDir, programDir(CPath::moduleDir);
    systemDir.SetToSystemDir();
    CString text = BuildRemovalBatch(removal, DirectoryOf(systemDir), DirectoryOf(programDir));
    // The batch is written before SYSTEM.INI is touched: without it the
    // edits would leave a Win32s half removed.
    CString batchPath = WriteRemovalBatch(text);
    if (batchPath.IsEmpty()) {
        AfxMessageBox(IDS_NO_REMOVAL_BATCH, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!RemoveWinmm16FromDrivers())
        AfxMessageBox("NO Write!");
    // The batch deletes only what SYSTEM.INI no longer loads.
    if (!removal.strDriverLine.IsEmpty() && !RemoveSystemIniLine("386Enh", "device", removal.strDriverLine)) {
        ::DeleteFile(batchPath);
        AfxMessageBox(IDS_NO_REMOVAL_BATCH, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    char comspec[MAX_PATH] = {};
    if (::GetEnvironmentVariable("COMSPEC", comspec, sizeof comspec) == 0)
        lstrcpy(comspec, "COMMAND.COM");
    ::ExitWindowsExec(comspec, "/c " + batchPath);
}

CString WriteRemovalBatch(const CString& strText)
{
    // Beside the setup program, or, when that is a read-only medium, in the
    // temporary directory.
    CPath places[2] = {CPath(CPath::moduleDir), CPath(CPath::tempDir)};
    for (CPath& batch : places) {
        batch.SetFileName(kRemovalBatch);
        if (!WriteWholeFile(batch, std::string(static_cast<LPCTSTR>(strText))))
            continue;
        CString full;
        batch.GetFullPath(full);
        return full;
    }
    return CString();
}
