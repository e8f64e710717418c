// The uninstall log twwin4.log in the Windows directory: the names of its
// sections and its fixed records. Each writer formats its own record.
#pragma once

#include <afx.h>

class CDestinationMap;

#define UNINSTALL_LOG_NAME "twwin4.log"
#define PMGROUP_SECTION "PMGroup"
#define PMGROUP_KEY "pmgroup"
#define TARGETS_SECTION "targets"

// %WINDIR%\twwin4.log.
CString UninstallLogPath();

// A file record: the destination as an unsigned 16-bit number, then the
// placed and older-found flags.
CString FormatFileRecord(int nDestination, BOOL bPlaced, BOOL bOlderFound);

// The records written after a finished copy when the setup does not run from
// the source: the files the calendar program makes later in destination 0,
// then destination 11, the Alarms directory under destination 3 (created
// here with its parents).
void WriteFixedLogRecords(LPCTSTR lpszLogPath, const CDestinationMap& destinations);
