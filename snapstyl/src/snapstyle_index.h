// The SnapStyle index: where it lives, the names it holds, lookup and
// registration by name.
#pragma once

#include <snapstyl.h>

namespace snapstyl {

// The longest value the index and style files are read with, terminator included.
constexpr int kValueBuffer = 128;
// The most entries an index walk visits, whatever "NumberOfStyles" claims.
constexpr int kMaxStyles = 9999;

// A profile value, or false when the key is missing or its value is empty.
bool ReadIndexValue(LPCSTR section, LPCSTR key, const CString& file, CString& value);

// The index path for indexFile with indexExt; modulePath is the host program's.
SS_S_ERROR BuildSnapStyleIndexPath(const CString& indexFile, const CString& indexExt, const CString& modulePath,
                                   CString& indexPath);
// The same with the calling program's own module path.
SS_S_ERROR BuildSnapStyleIndexPath(const CString& indexFile, const CString& indexExt, CString& indexPath);
// Puts the index directory in front of a relative name; an empty name becomes the index.
SS_S_ERROR ResolveSnapStylePath(const CString& indexPath, CString& name);
SS_S_ERROR ReadSnapStyleCount(const CString& indexFile, const CString& indexExt, int& count);
SS_S_ERROR FindOrAddSnapStyle(bool find, int version, const CString& name, const CString& indexPath,
                              const CString& indexExt, CString& styleFile, CString& picFile);

// The index path up to and including its last '\' or ':' ("" when it has neither).
CString IndexDirectory(const CString& indexPath);
// True when path (resolved) names a file inside the index directory, never
// the index itself, reached without "..".
bool IsWritableBesideIndex(const CString& indexPath, const CString& path);
// True when name can be a SnapStyle name: not blank, no ']', '[', ':' or
// control characters (they cannot stand in a readable section name), no
// blank at either end and no quotes around it (the index would read it back
// without them).
bool IsValidSnapStyleName(const CString& name);

}  // namespace snapstyl
