// What the uninstaller may act on. Any program can write the uninstall log,
// so every path, name and key it reads is checked here before a file, a
// shortcut, a Program Manager item, a registry key or a library is touched.
#pragma once

#include <afx.h>

#include <vector>

class CDestinationMap;
class CRegistryList;
class CSharedDllList;

// The keys of a section of the log, in file order.
std::vector<CString> LogSectionKeys(LPCTSTR lpszLogPath, LPCTSTR lpszSection);

// The one spelling of a drive path: backslashes, "." and ".." resolved,
// trailing dots and blanks of every part dropped (the file system drops them
// too), short names of existing folders and files replaced by their long
// names, upper case. Empty for anything but a full path with a drive letter.
CString NormalisedPath(LPCTSTR lpszPath);

// TRUE when both name the same place in any spelling (both must be full paths).
BOOL IsSamePlace(LPCTSTR lpszPath, LPCTSTR lpszOther);

// A folder the uninstaller may delete in: a full path below a drive's root
// that climbs nowhere and is, in no spelling, the root, the Windows directory
// or the System directory.
BOOL IsRemovableDirectory(LPCTSTR lpszDirectory);

// A destination's folder, as the log gives it, that the uninstaller may
// delete in: a removable directory written as the setup writes one (no
// doubled separator, no "." part).
BOOL IsRemovableDestination(LPCTSTR lpszDirectory);

// A file name without any folder part, as the log's file records key them.
BOOL IsPlainFileName(LPCTSTR lpszKey);

// The file that a file record of the log names (its key and the destination
// of its first field): FALSE when it names none (no plain name, or a
// destination the log does not define or leaves without a folder); else its
// full path, and in bDelete whether the uninstaller deletes it. Files of the
// user's destinations (1000 and above), of the built-in ones (the log holds
// them as 65531 to 65534) and of any folder that is not removable stay.
BOOL LoggedFileOf(const CDestinationMap& destinations, LPCTSTR lpszKey, int nDestination, CString& strFullPath,
                  BOOL& bDelete);

// A program folder name or a program item's description that can only name
// a shortcut inside the program folder: no path separators, no colon, not
// "." or "..". With bCommandText, also nothing that ends or opens a Program
// Manager command or its quoted argument: brackets, parentheses, quotes and
// commas.
BOOL IsPlainItemName(LPCTSTR lpszName, BOOL bCommandText);

// A registry key path that the log records as it is: none of the characters
// its key lines use ('=', line ends) and no blank at either end, which the
// profile functions would trim.
BOOL IsLoggableKeyPath(LPCTSTR lpszKeyPath);

// A key of the log's Registry section that this product's setup could have
// created: never a root, never SharedDLLs, never a key directly under a root
// other than an extension key of HKEY_CLASSES_ROOT; and when the settings
// script was found (the uninstaller may run without it), only the key of an
// entry of the script or of its file types, or one of that key's parents.
BOOL IsOwnRegistryKey(LPCTSTR lpszKeyPath, const CRegistryList& scriptKeys, const CRegistryList& fileTypes);

// A library of the log's SharedDll section that this installation counted:
// a full path in the folder of one of the destinations, and, when the
// settings script was found, a library that its list names.
BOOL IsOwnSharedLibrary(LPCTSTR lpszPath, const CSharedDllList& scriptLibraries, const CDestinationMap& destinations);

// TRUE when the log records that the installation put the library there: a
// file record of its name for that destination in a group's section, or a
// shared-library record naming the same place. A path that is not a full
// drive path never qualifies.
BOOL IsInstalledLibrary(LPCTSTR lpszLogPath, LPCTSTR lpszName, int nDestination, LPCTSTR lpszPath);

// Throws the profile exception when an entry of the list has a key path that
// the log could not record as it is (so that the uninstaller would read it
// as another key).
void CheckLoggableKeys(const CRegistryList& entries);
