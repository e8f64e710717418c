// The setup's exception family. Errors travel as objects thrown by pointer;
// CXException::FromMfcException turns any framework exception into one of
// these, so that the error report deals with one kind of object. Each class
// answers with a short message and an explanation from the string table,
// found through its own message table and then the generic one.
#pragma once

#include <afx.h>

// One row of a message table. A cause of -1 answers every cause.
struct CXMessageEntry {
    LONG m_nCause;
    UINT m_nMessageId;      // 0: none
    UINT m_nExplanationId;  // 0: none
    UINT m_nHelpId;         // 0: none
};

// Owned by whoever catches it, who ends it with Delete().
class CXException : public CException {
    DECLARE_DYNAMIC(CXException)
public:
    CXException();
    explicit CXException(int nCause);
    ~CXException() override;

    // Empties the shared texts and fills them through FindMessage.
    virtual BOOL LoadMessage();
    // The table lookup; each class looks in its own table first.
    virtual BOOL FindMessage();

    // Fills the shared texts that are still empty from the first row that
    // answers m_nCause; TRUE only when that row filled all three.
    BOOL LookupMessage(const CXMessageEntry* pTable, int nCount);

    // A new member of the family for e (which stays its owner's), or NULL
    // when there is no memory for it.
    static CXException* FromMfcException(CException* e);

    int m_nCause = 0;

    // What the report shows of the exception that LoadMessage ran for last;
    // one report at a time.
    static CString s_strMessage;
    static CString s_strExplanation;
    static UINT s_nHelpId;
};

class CXMemoryException : public CXException {
    DECLARE_DYNAMIC(CXMemoryException)
public:
    CXMemoryException() = default;
    ~CXMemoryException() override;
    BOOL FindMessage() override;
};

class CXFileException : public CXException {
    DECLARE_DYNAMIC(CXFileException)
public:
    explicit CXFileException(int nCause = CFileException::none) : CXException(nCause) {}
    explicit CXFileException(const CFileException& e) : CXException(e.m_cause) {}
    ~CXFileException() override;
    BOOL FindMessage() override;
};

class CXArchiveException : public CXException {
    DECLARE_DYNAMIC(CXArchiveException)
public:
    explicit CXArchiveException(int nCause = CArchiveException::none) : CXException(nCause) {}
    explicit CXArchiveException(const CArchiveException& e) : CXException(e.m_cause) {}
    ~CXArchiveException() override;
    BOOL FindMessage() override;
};

class CXResourceException : public CXException {
    DECLARE_DYNAMIC(CXResourceException)
public:
    CXResourceException() = default;
    ~CXResourceException() override;
    BOOL FindMessage() override;
};

// A cancelled operation, also a cancelled extraction.
class CXUserException : public CXException {
    DECLARE_DYNAMIC(CXUserException)
public:
    CXUserException() = default;
    ~CXUserException() override;
    BOOL FindMessage() override;
};

class CXNotSupportedException : public CXException {
    DECLARE_DYNAMIC(CXNotSupportedException)
public:
    CXNotSupportedException() = default;
    ~CXNotSupportedException() override;
    BOOL FindMessage() override;
};

// A damaged setup archive, thrown by the archive reader.
class CMultiFileException : public CXException {
    DECLARE_DYNAMIC(CMultiFileException)
public:
    enum {
        unknownMethod = 1,   // the entry names a method the reader does not have
        notArchive = 2,      // no archive header tag
        noEntryHeader = 3,   // an entry header lacks its tag
        corruptTable = 4,    // a decoding table of compressed data is invalid
        crcMismatch = 5,     // an extracted member's check value differs
    };

    explicit CMultiFileException(int nCause) : CXException(nCause) {}
    ~CMultiFileException() override;
    BOOL FindMessage() override;
};
