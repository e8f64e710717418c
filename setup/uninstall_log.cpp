#include "uninstall_log.h"

#include "destination.h"
#include "file_group.h"
#include "path.h"

#include <windows.h>

namespace {

// Made by the calendar program in destination 0 after the setup; removed
// with the installed files.
const LPCTSTR kLaterFiles[] = {"twwin.GID", "twwin.FTS", "vistarow.gid", "vistarow.FTS", "wb_list.wbl"};
constexpr int kAlarmsDestination = 11;
constexpr int kAlarmsParent = 3;

}  // namespace

CString UninstallLogPath()
{
    CPath path;
    path.SetToWindowsDir();
    path.SetFileName(UNINSTALL_LOG_NAME);
    return CString(static_cast<LPCTSTR>(path));
}

CString FormatFileRecord(int nDestination, BOOL bPlaced, BOOL bOlderFound)
{
    CString strValue;
    strValue.Format("%d|%d|%d", static_cast<int>(static_cast<WORD>(nDestination)), bPlaced ? 1 : 0,
                    bOlderFound ? 1 : 0);
    return strValue;
}

void WriteFixedLogRecords(LPCTSTR lpszLogPath, const CDestinationMap& destinations)
{
    for (LPCTSTR lpszName : kLaterFiles)
        WritePrivateProfileString(PROGRAM_GROUP, lpszName, FormatFileRecord(0, TRUE, FALSE), lpszLogPath);
    CString strParent = destinations.GetPathString(kAlarmsParent);
    if (strParent.IsEmpty())
        return;  // no data directory: no Alarms folder at the root of some drive
    CPath alarms(strParent);
    alarms.AppendDir("Alarms");
    alarms.CreateDirTree(TRUE);
    CString strKey, strValue;
    strKey.Format("%d", kAlarmsDestination);
    strValue.Format("Alarms|%d|%s", kAlarmsParent, static_cast<LPCTSTR>(alarms));
    WritePrivateProfileString(DESTINATIONS_SECTION, strKey, strValue, lpszLogPath);
}
