// The 16-bit check of an installation directory that the destination and
// custom options pages make on Next.
#pragma once

#include <afxwin.h>

// 0 when the directory can take the installation, with the fully qualified
// directory in *pQualified; else the string that says why not: the path is
// no MS-DOS path with a drive (29), its drive is a diskette or an empty
// removable drive (28), or the drive has no free bytes (7).
UINT CheckInstallPath16(const CString& strDir, CString* pQualified = NULL);
