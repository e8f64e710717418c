// CPathFile: a binary stdio file that remembers the path it was opened with
// and throws when it cannot be opened.
#pragma once

#include "path.h"

#include <afx.h>

class CPathFile : public CStdioFile {
public:
    CPathFile() = default;
    ~CPathFile() override = default;

    // typeBinary | modeRead (0x8000); failure throws the CFileException the
    // framework's open filled in, and the path is not remembered.
    void OpenRead(LPCTSTR path);
    // typeBinary | modeCreate | modeReadWrite (0x9002).
    void OpenCreate(LPCTSTR path);

    virtual BOOL IsOpen() const;
    virtual CString GetPathName() const;
    // Reads n bytes; fewer throws CFileException endOfFile.
    virtual UINT ReadExact(void* buffer, UINT n);

private:
    void OpenOrThrow(LPCTSTR path, UINT flags);

    CPath m_path;
};
