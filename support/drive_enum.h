// A cursor over the drive letters A to Z that stops at drives of a wanted
// type; it runs once, from before A to past Z.
#pragma once

#include "path.h"

#include <windows.h>

class CDriveEnum {
public:
    CDriveEnum() = default;
    CDriveEnum(const CDriveEnum& other) : m_nIndex(other.m_nIndex) {}
    virtual ~CDriveEnum();
    CDriveEnum& operator=(const CDriveEnum& other);

    // The next letter whose type can be determined. A letter with no root
    // answers DRIVE_NO_ROOT_DIR and so is stopped at too. FALSE, with the
    // cursor where it was, when no letter is left.
    virtual BOOL Next();
    BOOL NextOfType(UINT nType);
    BOOL NextFixed() { return NextOfType(DRIVE_FIXED); }

    // 'A' + index; read it only after a step gave TRUE.
    TCHAR GetLetter() const { return static_cast<TCHAR>('A' + m_nIndex); }
    // The drive's root with a lower-case letter: a:\ .
    BOOL GetRootPath(CPath& path) const;
    UINT GetType() const;

private:
    int m_nIndex = -1;  // 0 for A to 25 for Z; -1 before the first
};
