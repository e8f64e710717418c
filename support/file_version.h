// The version resource of one file, and the comparison of two files' four-part
// file versions that decides whether a new copy replaces the one in place.
#pragma once

#include <windows.h>

#include <memory>

class CFileVersion {
public:
    CFileVersion() = default;
    virtual ~CFileVersion();
    CFileVersion(const CFileVersion&) = delete;
    CFileVersion& operator=(const CFileVersion&) = delete;

    // Reads the file's whole version resource; FALSE when it has none (or
    // there is no such file), and then the object holds no version data.
    BOOL Load(LPCTSTR lpszFileName);
    BOOL GetFixedInfo(VS_FIXEDFILEINFO& info) const;
    // Major and minor from the most significant version word, third and
    // fourth (each may be NULL) from the least significant one.
    BOOL GetFileVersion(WORD& wMajor, WORD& wMinor, WORD* pwThird = NULL, WORD* pwFourth = NULL) const;
    // TRUE when this file's version is greater; FALSE when either object
    // holds no version to compare.
    BOOL IsNewerThan(const CFileVersion& other) const;

private:
    std::unique_ptr<BYTE[]> m_pVersionData;
};
