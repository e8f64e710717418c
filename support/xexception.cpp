#include "xexception.h"

#include "support_ids.h"

#include <new>

namespace {

constexpr LONG kAnyCause = -1;
// The cause of a CXException made from a framework exception of another kind.
constexpr int kOtherFrameworkCause = 1;

const CXMessageEntry kGenericMessages[] = {
    {kAnyCause, IDS_XERR_UNKNOWN, IDS_XERR_UNKNOWN_EXPL, 0},
};

const CXMessageEntry kMemoryMessages[] = {
    {kAnyCause, IDS_XERR_MEMORY, IDS_XERR_MEMORY_EXPL, 0},
};

const CXMessageEntry kFileMessages[] = {
    {CFileException::fileNotFound, IDS_XERR_FILE_NOT_FOUND, IDS_XERR_FILE_NOT_FOUND_EXPL, 0},
    {CFileException::badPath, IDS_XERR_BAD_PATH, IDS_XERR_BAD_PATH_EXPL, 0},
    {CFileException::tooManyOpenFiles, IDS_XERR_TOO_MANY_FILES, IDS_XERR_TOO_MANY_FILES_EXPL, 0},
    {CFileException::accessDenied, IDS_XERR_ACCESS_DENIED, IDS_XERR_ACCESS_DENIED_EXPL, 0},
    {CFileException::invalidFile, IDS_XERR_INVALID_FILE, IDS_XERR_FILE_EXPL, 0},
    {CFileException::removeCurrentDir, IDS_XERR_REMOVE_CURRENT_DIR, IDS_XERR_FILE_EXPL, 0},
    {CFileException::directoryFull, IDS_XERR_DIRECTORY_FULL, IDS_XERR_DIRECTORY_FULL_EXPL, 0},
    {CFileException::badSeek, IDS_XERR_BAD_SEEK, IDS_XERR_FILE_EXPL, 0},
    {CFileException::hardIO, IDS_XERR_HARDWARE, IDS_XERR_HARDWARE_EXPL, 0},
    {CFileException::sharingViolation, IDS_XERR_SHARING, IDS_XERR_SHARING_EXPL, 0},
    {CFileException::lockViolation, IDS_XERR_LOCKING, IDS_XERR_LOCKING_EXPL, 0},
    {CFileException::diskFull, IDS_XERR_DISK_FULL, IDS_XERR_DISK_FULL_EXPL, 0},
    {CFileException::endOfFile, IDS_XERR_END_OF_FILE, IDS_XERR_FILE_EXPL, 0},
    {kAnyCause, IDS_XERR_FILE, IDS_XERR_FILE_EXPL, 0},
};

const CXMessageEntry kArchiveMessages[] = {
    {kAnyCause, IDS_XERR_ARCHIVE, IDS_XERR_ARCHIVE_EXPL, 0},
};

const CXMessageEntry kResourceMessages[] = {
    {kAnyCause, IDS_XERR_RESOURCE, IDS_XERR_RESOURCE_EXPL, 0},
};

const CXMessageEntry kUserMessages[] = {
    {kAnyCause, IDS_XERR_USER, IDS_XERR_USER_EXPL, 0},
};

const CXMessageEntry kNotSupportedMessages[] = {
    {kAnyCause, IDS_XERR_NOT_SUPPORTED, IDS_XERR_NOT_SUPPORTED_EXPL, 0},
};

// No row for other causes: they show the generic texts.
const CXMessageEntry kMultiFileMessages[] = {
    {CMultiFileException::notArchive, IDS_MFERR_NOT_ARCHIVE, IDS_MFERR_NOT_ARCHIVE_EXPL, 0},
    {CMultiFileException::noEntryHeader, IDS_MFERR_NO_ENTRY_HEADER, IDS_MFERR_NO_ENTRY_HEADER_EXPL, 0},
    {CMultiFileException::corruptTable, IDS_MFERR_CORRUPT_TABLE, IDS_MFERR_CORRUPT_TABLE_EXPL, 0},
    {CMultiFileException::crcMismatch, IDS_MFERR_CRC_MISMATCH, IDS_MFERR_CRC_MISMATCH_EXPL, 0},
    {CMultiFileException::unknownMethod, IDS_MFERR_UNKNOWN_METHOD, IDS_MFERR_UNKNOWN_METHOD_EXPL, 0},
};

template <size_t N>
constexpr int Rows(const CXMessageEntry (&)[N]) {
    return static_cast<int>(N);
}

}  // namespace

IMPLEMENT_DYNAMIC(CXException, CException)
IMPLEMENT_DYNAMIC(CXMemoryException, CXException)
IMPLEMENT_DYNAMIC(CXFileException, CXException)
IMPLEMENT_DYNAMIC(CXArchiveException, CXException)
IMPLEMENT_DYNAMIC(CXResourceException, CXException)
IMPLEMENT_DYNAMIC(CXUserException, CXException)
IMPLEMENT_DYNAMIC(CXNotSupportedException, CXException)
IMPLEMENT_DYNAMIC(CMultiFileException, CXException)

CString CXException::s_strMessage;
CString CXException::s_strExplanation;
UINT CXException::s_nHelpId = 0;

CXException::CXException() = default;
CXException::CXException(int nCause) : m_nCause(nCause) {}
CXException::~CXException() = default;

BOOL CXException::LoadMessage() {
    s_strMessage.Empty();
    s_strExplanation.Empty();
    s_nHelpId = 0;
    return FindMessage();
}

BOOL CXException::FindMessage() { return LookupMessage(kGenericMessages, Rows(kGenericMessages)); }

BOOL CXException::LookupMessage(const CXMessageEntry* pTable, int nCount) {
    if (pTable == NULL || nCount < 1) return FALSE;
    const CXMessageEntry* row = NULL;
    for (int i = 0; i < nCount && row == NULL; ++i) {
        if (pTable[i].m_nCause == kAnyCause || pTable[i].m_nCause == m_nCause) row = &pTable[i];
    }
    if (row == NULL) return FALSE;

    // Only empty texts are filled, so that a later lookup in the generic
    // table completes what this row left open.
    BOOL complete = TRUE;
    if (row->m_nMessageId != 0 && s_strMessage.IsEmpty()) {
        s_strMessage.LoadString(row->m_nMessageId);
    } else {
        complete = FALSE;
    }
    if (row->m_nExplanationId != 0 && s_strExplanation.IsEmpty()) {
        s_strExplanation.LoadString(row->m_nExplanationId);
    } else {
        complete = FALSE;
    }
    if (row->m_nHelpId != 0 && s_nHelpId == 0) {
        s_nHelpId = row->m_nHelpId;
    } else {
        complete = FALSE;
    }
    return complete;
}

CXException* CXException::FromMfcException(CException* e) {
    // The order of the kind tests decides for classes derived from two kinds.
    if (e != NULL) {
        if (e->IsKindOf(RUNTIME_CLASS(CMemoryException))) return new (std::nothrow) CXMemoryException;
        if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
            return new (std::nothrow) CXFileException(*static_cast<CFileException*>(e));
        }
        if (e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
            return new (std::nothrow) CXArchiveException(*static_cast<CArchiveException*>(e));
        }
        if (e->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return new (std::nothrow) CXNotSupportedException;
        if (e->IsKindOf(RUNTIME_CLASS(CResourceException))) return new (std::nothrow) CXResourceException;
        if (e->IsKindOf(RUNTIME_CLASS(CUserException))) return new (std::nothrow) CXUserException;
    }
    return new (std::nothrow) CXException(kOtherFrameworkCause);
}

// Each class: its own table, then the generic one for what is still empty.
#define TW_FIND_MESSAGE(class_name, table) \
    class_name::~class_name() = default; \
    BOOL class_name::FindMessage() { \
        BOOL complete = LookupMessage(table, Rows(table)); \
        if (!complete) complete = CXException::FindMessage(); \
        return complete; \
    }

TW_FIND_MESSAGE(CXMemoryException, kMemoryMessages)
TW_FIND_MESSAGE(CXFileException, kFileMessages)
TW_FIND_MESSAGE(CXArchiveException, kArchiveMessages)
TW_FIND_MESSAGE(CXResourceException, kResourceMessages)
TW_FIND_MESSAGE(CXUserException, kUserMessages)
TW_FIND_MESSAGE(CXNotSupportedException, kNotSupportedMessages)
TW_FIND_MESSAGE(CMultiFileException, kMultiFileMessages)
