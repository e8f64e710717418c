// The checks of a target directory that the destination and custom pages
// share, and the space figures of the setup types.
#pragma once

#include <afx.h>

class CPath;

// The syntax check of a typed path: string 44 (with the offending
// character), 46 or 47 in a message box, and FALSE, on the first failure.
BOOL ValidatePath(LPCTSTR lpszPath);

// A removable drive of a diskette's size or less (an empty drive reports 0
// bytes): the path is no place to install to.
BOOL IsFloppyTarget(const CPath& path);

// A figure as the pages show it: the label (a string id), then `separator`,
// then the bytes in units of 1,024,000 and "MB". Computed in 64 bits, so
// that figures of 2 GB and more show as they are.
CString FormatSpace(UINT nLabelId, LPCTSTR lpszSeparator, LONGLONG llBytes);

// A checked target directory in its qualified form, "." and ".."
// resolved, so that the destinations and the log name the directory meant.
CPath QualifiedDir(const CPath& path);

// The free bytes of the drive of a path, 0 when they cannot be read.
LONGLONG FreeBytesOf(const CPath& path);

// TRUE when a setup type's triple (total, target part, Windows part) does
// not fit: on one drive the total against its free space, on two drives
// each part against its own drive's. The comparison is made in 64 bits.
BOOL IsSpaceShort(const LONG* pTriple);
