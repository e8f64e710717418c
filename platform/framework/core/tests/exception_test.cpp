#include <afx/exception.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Counts how many of its objects are alive, to see who deletes them.
class CCountedException : public CException {
    DECLARE_DYNAMIC(CCountedException)
public:
    CCountedException() { ++alive; }
    ~CCountedException() override { --alive; }
    static int alive;
};
int CCountedException::alive = 0;
IMPLEMENT_DYNAMIC(CCountedException, CException)

// The setup's conversion of framework exceptions asks exactly these kind tests in this order.
const char* KindOf(CException* e) {
    if (e->IsKindOf(RUNTIME_CLASS(CMemoryException))) return "memory";
    if (e->IsKindOf(RUNTIME_CLASS(CFileException))) return "file";
    if (e->IsKindOf(RUNTIME_CLASS(CArchiveException))) return "archive";
    if (e->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return "not supported";
    if (e->IsKindOf(RUNTIME_CLASS(CResourceException))) return "resource";
    if (e->IsKindOf(RUNTIME_CLASS(CUserException))) return "user";
    return "other";
}

template <typename Throw>
std::string CaughtKind(Throw t) {
    try {
        t();
    } catch (CException* e) {
        std::string kind = std::string(KindOf(e)) + " " + e->GetRuntimeClass()->m_lpszClassName;
        e->Delete();
        return kind;
    }
    return "nothing";
}

TEST(Exceptions, ThrowHelpersThrowTheirKindByPointer) {
    EXPECT_EQ(CaughtKind([] { AfxThrowMemoryException(); }), "memory CMemoryException");
    EXPECT_EQ(CaughtKind([] { AfxThrowFileException(CFileException::diskFull); }), "file CFileException");
    EXPECT_EQ(CaughtKind([] { AfxThrowArchiveException(CArchiveException::badClass); }), "archive CArchiveException");
    EXPECT_EQ(CaughtKind([] { AfxThrowNotSupportedException(); }), "not supported CNotSupportedException");
    EXPECT_EQ(CaughtKind([] { AfxThrowResourceException(); }), "resource CResourceException");
    EXPECT_EQ(CaughtKind([] { AfxThrowUserException(); }), "user CUserException");
    EXPECT_EQ(CaughtKind([] { throw new CCountedException; }), "other CCountedException");
    EXPECT_EQ(CCountedException::alive, 0);
}

TEST(Exceptions, FileExceptionCarriesCauseErrorAndName) {
    try {
        AfxThrowFileException(CFileException::endOfFile, -1, NULL);
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::endOfFile);
        EXPECT_EQ(e->m_lOsError, -1);
        EXPECT_TRUE(e->m_strFileName.IsEmpty());
        e->Delete();
    }
    try {
        CFileException::ThrowOsError(32, "C:\\DATA.BIN");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::sharingViolation);
        EXPECT_EQ(e->m_lOsError, 32);
        EXPECT_STREQ(e->m_strFileName, "C:\\DATA.BIN");
        char text[100];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_STREQ(text, "A sharing violation occurred while accessing C:\\DATA.BIN.");
        EXPECT_TRUE(e->GetErrorMessage(text, 6));
        EXPECT_STREQ(text, "A sha");
        e->Delete();
    }
    // No error, nothing thrown.
    CFileException::ThrowOsError(0);
    CFileException::ThrowErrno(0);
}

TEST(Exceptions, CausesFromWin32ErrorsAndErrno) {
    struct Case { LONG error; int cause; } win32[] = {
        {0, CFileException::none},            {2, CFileException::fileNotFound},
        {3, CFileException::badPath},         {4, CFileException::tooManyOpenFiles},
        {5, CFileException::accessDenied},    {6, CFileException::fileNotFound},
        {15, CFileException::badPath},        {16, CFileException::removeCurrentDir},
        {19, CFileException::accessDenied},   {21, CFileException::hardIO},
        {25, CFileException::badSeek},        {32, CFileException::sharingViolation},
        {33, CFileException::lockViolation},  {38, CFileException::endOfFile},
        {39, CFileException::diskFull},       {80, CFileException::accessDenied},
        {112, CFileException::diskFull},      {123, CFileException::badPath},
        {145, CFileException::removeCurrentDir}, {183, CFileException::accessDenied},
        {206, CFileException::badPath},       {1234, CFileException::generic},
        {-1, CFileException::generic},
    };
    for (const Case& c : win32) EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;

    struct ErrnoCase { int error; int cause; } crt[] = {
        {ENOENT, CFileException::fileNotFound}, {EACCES, CFileException::accessDenied},
        {EPERM, CFileException::accessDenied},  {EMFILE, CFileException::tooManyOpenFiles},
        {ENOSPC, CFileException::diskFull},     {EBADF, CFileException::invalidFile},
        {EEXIST, CFileException::generic},
    };
    for (const ErrnoCase& c : crt) EXPECT_EQ(CFileException::ErrnoToException(c.error), c.cause) << c.error;
}

TEST(Exceptions, CatchMacrosDeleteUnlessThrownOn) {
    bool caught = false;
    TRY {
        throw new CCountedException;
    }
    CATCH(CFileException, e) {
        FAIL() << "wrong handler";
    }
    AND_CATCH(CException, e) {
        caught = e->IsKindOf(RUNTIME_CLASS(CCountedException));
        EXPECT_EQ(CCountedException::alive, 1);
    }
    END_CATCH
    EXPECT_TRUE(caught);
    EXPECT_EQ(CCountedException::alive, 0);

    CException* passedOn = NULL;
    try {
        TRY {
            throw new CCountedException;
        }
        CATCH_ALL(e) {
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        passedOn = e;
    }
    ASSERT_NE(passedOn, nullptr);
    EXPECT_EQ(CCountedException::alive, 1);
    passedOn->Delete();
    EXPECT_EQ(CCountedException::alive, 0);
}

TEST(Exceptions, ACatchBlockMayDeleteItsExceptionItself) {
    TRY {
        TRY {
            throw new CCountedException;
        }
        CATCH(CException, e) {
            e->Delete();  // END_CATCH must not delete it again
            throw new CCountedException;
        }
        END_CATCH
    }
    CATCH(CCountedException, e) {
        EXPECT_EQ(CCountedException::alive, 1);
    }
    END_CATCH
    EXPECT_EQ(CCountedException::alive, 0);
}

TEST(Exceptions, StaticExceptionsSurviveDelete) {
    CException* first = NULL;
    CException* second = NULL;
    try { AfxThrowMemoryException(); } catch (CException* e) { first = e; e->Delete(); }
    try { AfxThrowMemoryException(); } catch (CException* e) { second = e; e->Delete(); }
    EXPECT_EQ(first, second);
    char text[64];
    EXPECT_TRUE(second->GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "Out of memory.");
    CUserException user;
    EXPECT_FALSE(user.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");
}

}  // namespace
