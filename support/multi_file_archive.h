// CMultiFileArchive: a setup archive, read as a multi-volume stream with
// 4096-byte blocks. Each volume opens with the 8-byte "mflh" header; the
// members follow, each an entry header and its stored data.
#pragma once

#include "multi_file.h"

#include <functional>

class CCompressMethod;
class CMultiFileEntry;

class CMultiFileArchive : public CMultiFile {
public:
    static constexpr char kTag[] = "mflh";
    static constexpr LONG kBlockSize = 4096;
    // The archive's method numbers.
    static constexpr DWORD kMethodStored = 2;
    static constexpr DWORD kMethodLh5 = 3;

    CMultiFileArchive();
    ~CMultiFileArchive() override;

    using CMultiFile::Open;
    void Open(LPCTSTR path);
    // Reads the 8-byte archive header: a short one throws CFileException
    // endOfFile, a foreign tag the not-an-archive error; returns 8.
    int ReadArchiveHeader();
    // Reads the next member's header; FALSE at the end of the archive.
    BOOL NextEntry(CMultiFileEntry& entry, BOOL seek);
    void Extract(CMultiFileEntry& entry);
    // Cancels a running extraction; the file stays open.
    void Abort() override;
    void OnProgress() override;

    virtual CMultiFileEntry* NewEntry();
    // A new method object for the number (the caller deletes it), or NULL.
    virtual CCompressMethod* CreateMethod(DWORD method, DWORD parameter);

    // The next volume's name: lower case, its last character plus 1. FALSE
    // (and the name untouched) when it is empty or its last byte is 0xFF.
    static BOOL NextVolumeName(CString& name);

protected:
    // For OnEndOfVolume: goes on in the next volume while the member being
    // read continues there. This volume is closed; the next one is named from
    // name, this one's (NextVolumeName), locate (when given) turns that name
    // into the path to open or throws, and the volume is opened past its
    // archive header. TRUE (the read stops) when the member does not go on or
    // no next name can be formed; FALSE when the next volume is open.
    BOOL ReadOnInNextVolume(CString name, const std::function<void(CString&)>& locate = nullptr);

public:

    CCompressMethod* m_pMethod = nullptr;         // while Extract runs
    CMultiFileEntry* m_pCurrentEntry = nullptr;   // while Extract runs
    DWORD m_firstEntryOffset = 0;
};
