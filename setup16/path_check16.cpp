#include "path_check16.h"

#include <path.h>

#include "setup16_ids.h"
#include "small_pages.h"

namespace {

// The largest diskette: a removable drive of this size or less (an empty one
// reports 0 bytes) is no place for the program.
const DWORD kLargestDiskette = 1474560;
const UINT kIdsNoFreeSpace = 7;

}  // namespace

UINT CheckInstallPath16(const CString& strDir, CString* pQualified)
{
    // Only a path that names its drive and root: OpenFile would take
    // anything else from the current directory.
    BOOL rooted = strDir.GetLength() >= 3 && isalpha(static_cast<unsigned char>(strDir[0])) && strDir[1] == ':' &&
                  strDir[2] == '\\';
    OFSTRUCT parsed{};
    if (!rooted || ::OpenFile(JoinPath(strDir, "Myfile.txt"), &parsed, OF_PARSE) == HFILE_ERROR)
        return IDS_INVALID_PATH;
    CString qualified = parsed.szPathName;
    qualified = qualified.Left(qualified.ReverseFind('\\') + 1);
    CPath path;
    path.SetDriveDir(qualified);
    if (path.IsRemovable() && path.GetTotalBytes() <= kLargestDiskette)
        return IDS_FLOPPY_DRIVE;
    if (path.GetFreeBytes() == 0)
        return kIdsNoFreeSpace;
    if (pQualified != NULL)
        *pQualified = qualified;
    return 0;
}
