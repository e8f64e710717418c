// CFileInstaller puts one file in place: a plain source file or one member
// of a setup archive. It unpacks under a unique name in the destination
// directory, compares with the copy already there (versions, else times) and
// then moves the file into place, leaves the move to the next start of
// Windows when the old copy is in use, or drops the new copy when the old one
// is not older; then it records the file in the uninstall log.
#pragma once

#include "multi_file_entry.h"
#include "path.h"

class CSourceItem;

#define WININIT_NAME "wininit.ini"
#define WININIT_RENAME_SECTION "[rename]"

class CFileInstaller : public CMultiFileEntry {
public:
    static constexpr UINT kUniqueNameTries = 1000;

    explicit CFileInstaller(CSourceItem* pSource);
    ~CFileInstaller() override;

    // Installs the file the entry header describes. A failure throws; the
    // temporary file is gone by then.
    void Install();
    void PrepareNames();
    BOOL FindExisting(CPath& existing) const;
    BOOL IsNewFileNewer(LPCTSTR lpszExisting) const;
    // Throws CFileException when the new copy cannot be moved into place or
    // its move cannot be left to the next start.
    void PutInPlace();
    void ReplaceAtRestart95();
    void DeleteTemporaryForced();
    BOOL IsSharedLibrary() const;
    BOOL IsSystemRuntimeLibrary() const;
    void WriteLogRecord() const;
    void UpdateProgramItems() const;

    // The name and extension of the member (or of the plain file).
    CString GetMemberFileName() const;

    CPath m_targetPath;
    CPath m_tempPath;
    CSourceItem* m_pSource;
    BOOL m_bPlaced = FALSE;
    BOOL m_bOlderFound = FALSE;

private:
    void DeleteTemporary();
    // The temporary file is dropped and the failure thrown.
    [[noreturn]] void FailPlacing(LONG lOsError);
};
