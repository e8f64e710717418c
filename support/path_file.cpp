#include "path_file.h"

void CPathFile::OpenRead(LPCTSTR path)
{
    // Readers need only that nobody writes meanwhile: a program that runs
    // (the setup's own file among the sources) can still be read.
    OpenOrThrow(path, CFile::typeBinary | CFile::modeRead | CFile::shareDenyWrite);
}

void CPathFile::OpenCreate(LPCTSTR path)
{
    OpenOrThrow(path, CFile::typeBinary | CFile::modeCreate | CFile::modeReadWrite);
}

void CPathFile::OpenOrThrow(LPCTSTR path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error)) {
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
    m_path = path;
}

BOOL CPathFile::IsOpen() const
{
    return m_hFile != CFile::hFileNull;
}

CString CPathFile::GetPathName() const
{
    return CString(static_cast<LPCTSTR>(m_path));
}

UINT CPathFile::ReadExact(void* buffer, UINT n)
{
    if (Read(buffer, n) < n) AfxThrowFileException(CFileException::endOfFile, -1, NULL);
    return n;
}
