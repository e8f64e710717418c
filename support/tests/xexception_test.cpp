#include "support_testing.h"
#include "support_ids.h"
#include "xexception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class XException : public support_testing::MachineTest {};

CString Text(UINT id) {
    CString s;
    EXPECT_TRUE(s.LoadString(id)) << id;
    return s;
}

const char kGenericMessage[] = "An unkown error occured.";
const char kFileExplanation[] = "An error occurred with one of the files used in this operation.";

TEST_F(XException, EachClassAndCauseShowsItsTexts) {
    const std::string generic = std::string(Text(IDS_XERR_UNKNOWN_EXPL));
    struct Case {
        std::function<CXException*()> make;
        const char* message;
        std::string explanation;  // whole text, or its start
        const char* className;
    } cases[] = {
        {[] { return new CXException; }, kGenericMessage, generic, "CXException"},
        {[] { return new CXMemoryException; }, "Not enough memory available.", "There is insufficient memory",
         "CXMemoryException"},
        {[] { return new CXFileException(CFileException::diskFull); }, "Disk full",
         "There is not enough space on the specified drive for this operation. Either select a different drive or "
         "remove one or more files.",
         "CXFileException"},
        {[] { return new CXFileException(CFileException::badPath); }, "Invalid path.",
         "The path specfied for accessing a file is invalid. ", "CXFileException"},
        {[] { return new CXFileException(CFileException::badSeek); }, "Bad seek.", kFileExplanation,
         "CXFileException"},
        {[] { return new CXFileException(CFileException::hardIO); }, "Hardware error.",
         "There was a hardware error accessing your file system. Possible causes\r:\n- incompatible driver versions\n- "
         "power surge\r\n",
         "CXFileException"},
        {[] { return new CXFileException(CFileException::none); }, "File Error.", kFileExplanation,
         "CXFileException"},
        {[] { return new CXFileException(CFileException::generic); }, "File Error.", kFileExplanation,
         "CXFileException"},
        {[] { return new CXArchiveException(CArchiveException::badClass); }, "Archive Error",
         "An error occurred in saving or loading this application's data to or from disk.", "CXArchiveException"},
        {[] { return new CXResourceException; }, "Resource Error.",
         "An error occurred while accessing the resources associated with this application. Possible "
         "causes:\r\n\r\n- A damaged .EXE",
         "CXResourceException"},
        {[] { return new CXUserException; }, "Operation cancelled.", "You cancelled this operation.",
         "CXUserException"},
        {[] { return new CXNotSupportedException; }, "This operation is not supported.",
         "You have requested an operation that is not supported by this application.", "CXNotSupportedException"},
        {[] { return new CMultiFileException(CMultiFileException::unknownMethod); }, "Unknown compression method.",
         "The file this application is trying to extract was compressed with an unknown method.",
         "CMultiFileException"},
        {[] { return new CMultiFileException(CMultiFileException::crcMismatch); },
         "Archive file damaged (CRC Mismatch)",
         "The archive file this application is extracting appears damaged (CRC Mismacth). Possible causes:\r\n\r\n",
         "CMultiFileException"},
        // Causes the archive table does not answer fall through to the generic row.
        {[] { return new CMultiFileException(0); }, kGenericMessage, generic, "CMultiFileException"},
        {[] { return new CMultiFileException(6); }, kGenericMessage, generic, "CMultiFileException"},
    };
    for (const Case& c : cases) {
        CXException* e = c.make();
        SCOPED_TRACE(std::string(e->GetRuntimeClass()->m_lpszClassName) + " cause " + std::to_string(e->m_nCause));
        EXPECT_FALSE(e->LoadMessage());  // no row has a help id, so no lookup is complete
        EXPECT_STREQ(CXException::s_strMessage, c.message);
        EXPECT_EQ(std::string(CXException::s_strExplanation).substr(0, c.explanation.size()), c.explanation);
        EXPECT_EQ(CXException::s_nHelpId, 0u);
        EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CXException)));
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        e->Delete();
    }
}

TEST_F(XException, TheSharedStringTableHoldsBothRanges) {
    for (UINT id = IDS_XERR_UNKNOWN; id <= IDS_XERR_END_OF_FILE; ++id) EXPECT_FALSE(Text(id).IsEmpty()) << id;
    for (UINT id = IDS_MFERR_UNKNOWN_METHOD; id <= IDS_MFERR_CRC_MISMATCH_EXPL; ++id) {
        EXPECT_FALSE(Text(id).IsEmpty()) << id;
    }
    EXPECT_EQ(IDS_XERR_END_OF_FILE, 24611);
    EXPECT_EQ(IDS_MFERR_CRC_MISMATCH_EXPL, 27657);
}

TEST_F(XException, EveryFileCauseHasItsOwnMessage) {
    for (int cause = CFileException::fileNotFound; cause <= CFileException::endOfFile; ++cause) {
        CXFileException e(cause);
        e.LoadMessage();
        EXPECT_STRNE(CXException::s_strMessage, "File Error.") << cause;
        EXPECT_FALSE(CXException::s_strMessage.IsEmpty()) << cause;
        EXPECT_FALSE(CXException::s_strExplanation.IsEmpty()) << cause;
    }
}

// A framework exception of a kind outside the six.
class COtherException : public CException {
    DECLARE_DYNAMIC(COtherException)
};
IMPLEMENT_DYNAMIC(COtherException, CException)

// One that is both a file and a memory exception by derivation: the memory
// test comes first.
class CFileMemoryException : public CMemoryException {
    DECLARE_DYNAMIC(CFileMemoryException)
};
IMPLEMENT_DYNAMIC(CFileMemoryException, CMemoryException)

TEST_F(XException, FrameworkExceptionsBecomeTheMatchingMember) {
    struct Case {
        std::function<CException*()> make;
        const char* className;
        int cause;
    } cases[] = {
        {[] { return new CMemoryException; }, "CXMemoryException", 0},
        {[] { return new CFileException(CFileException::sharingViolation); }, "CXFileException", 11},
        {[] { return new CArchiveException(CArchiveException::badSchema); }, "CXArchiveException", 7},
        {[] { return new CNotSupportedException; }, "CXNotSupportedException", 0},
        {[] { return new CResourceException; }, "CXResourceException", 0},
        {[] { return new CUserException; }, "CXUserException", 0},
        {[] { return new COtherException; }, "CXException", 1},
        {[] { return new CFileMemoryException; }, "CXMemoryException", 0},
    };
    for (const Case& c : cases) {
        CException* framework = c.make();
        std::unique_ptr<CXException, void (*)(CXException*)> converted(CXException::FromMfcException(framework),
                                                                       [](CXException* e) { e->Delete(); });
        ASSERT_NE(converted, nullptr);
        EXPECT_STREQ(converted->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_EQ(converted->m_nCause, c.cause) << c.className;
        framework->Delete();  // still its owner's
    }
    COtherException other;
    CXException* converted = CXException::FromMfcException(&other);
    converted->LoadMessage();
    EXPECT_STREQ(CXException::s_strMessage, kGenericMessage);
    converted->Delete();
}

TEST_F(XException, LookupFillsOnlyEmptyTextsFromTheFirstMatchingRow) {
    const CXMessageEntry table[] = {
        {7, IDS_XERR_BAD_SEEK, 0, 0},
        {-1, IDS_XERR_USER, IDS_XERR_USER_EXPL, 0},
        {7, IDS_XERR_DISK_FULL, IDS_XERR_DISK_FULL_EXPL, 0},
        {3, IDS_XERR_MEMORY, IDS_XERR_MEMORY_EXPL, 42},
    };
    CXException seven(7);
    CXException::s_strMessage.Empty();
    CXException::s_strExplanation = "kept";
    EXPECT_FALSE(seven.LookupMessage(table, 4));
    EXPECT_STREQ(CXException::s_strMessage, "Bad seek.");
    EXPECT_STREQ(CXException::s_strExplanation, "kept");

    // The -1 row answers before a later row with the exact cause.
    CXException three(3);
    CXException::s_strMessage.Empty();
    CXException::s_strExplanation.Empty();
    EXPECT_FALSE(three.LookupMessage(table, 4));
    EXPECT_STREQ(CXException::s_strMessage, "Operation cancelled.");

    // A row that fills all three reports complete.
    CXException::s_strMessage.Empty();
    CXException::s_strExplanation.Empty();
    EXPECT_TRUE(three.LookupMessage(table + 3, 1));
    EXPECT_EQ(CXException::s_nHelpId, 42u);

    // No rows, or none that answers: nothing changes.
    CXException::s_strMessage = "same";
    EXPECT_FALSE(three.LookupMessage(table, 0));
    EXPECT_FALSE(seven.LookupMessage(table + 3, 1));
    EXPECT_STREQ(CXException::s_strMessage, "same");

    // A string missing from the table leaves the text empty for the generic row.
    const CXMessageEntry missing[] = {{-1, 9999, IDS_XERR_USER_EXPL, 0}};
    CXException::s_strMessage.Empty();
    CXException::s_strExplanation.Empty();
    seven.LookupMessage(missing, 1);
    EXPECT_TRUE(CXException::s_strMessage.IsEmpty());
    seven.CXException::FindMessage();
    EXPECT_STREQ(CXException::s_strMessage, kGenericMessage);
    EXPECT_STREQ(CXException::s_strExplanation, "You cancelled this operation.");
}

TEST_F(XException, LoadMessageStartsFromEmptyTexts) {
    CXUserException user;
    user.LoadMessage();
    CXFileException file(CFileException::fileNotFound);
    file.LoadMessage();
    EXPECT_STREQ(CXException::s_strMessage, "File not found.");
    EXPECT_EQ(std::string(CXException::s_strExplanation).rfind("A file required", 0), 0u);
    CXException::s_nHelpId = 5;
    user.LoadMessage();
    EXPECT_STREQ(CXException::s_strMessage, "Operation cancelled.");
    EXPECT_EQ(CXException::s_nHelpId, 0u);
}

TEST_F(XException, ThrownByPointerAndCaughtAsTheFamily) {
    try {
        throw new CMultiFileException(CMultiFileException::notArchive);
    } catch (CXException* e) {
        e->LoadMessage();
        EXPECT_STREQ(CXException::s_strMessage, "File is not an archive file.");
        EXPECT_TRUE(e->m_bAutoDelete);
        e->Delete();
    }
}

}  // namespace
