// Use counts of libraries that other programs may share, kept under the
// SharedDLLs key: a value per library, named by its full path, holding the
// number of installations that use it. The installation adds one use per
// selected library; the uninstaller takes one away and deletes a library
// nothing uses any more.
#pragma once

#include "registry_entry.h"

#define SHARED_DLLS_KEY "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs"
#define SHARED_DLL_LOG_SECTION "SharedDll"
#define SHARED_DLL_SECTION_NT "SharedDLLNT"
#define SHARED_DLL_SECTION_95 "SharedDLL95"

class CSharedDllList;

class CSharedDllEntry : public CRegistryEntry {
public:
    CSharedDllEntry();
    ~CSharedDllEntry() override;

    // The keys name (the library's path, macros allowed) and option.
    void ReadFromSection(const CProfileSection& section) override;
    // The macros of the value name, the library's path.
    void ExpandMacros(const CStringArray& names, const CStringArray& values);
    // Takes one use away from every library of the log's [SharedDll]
    // section, last first; a library whose count existed and reached 0 is
    // deleted when nothing holds it (after asking, for one in the Windows or
    // System directory); otherwise the count written stays. The log may name
    // any value: only the libraries isOwn accepts are touched, so that no
    // other program's count is taken.
    void DecrementCounts(LPCTSTR lpszLogPath, const std::function<BOOL(LPCTSTR)>& isOwn);
    // The library's file name: what follows a leading ?N? macro, else the
    // last part of the path.
    CString GetLibraryName() const;

    // The stored count; FALSE when there is no value.
    BOOL ReadCount(LONG& lCount);
    void WriteCount(LONG lCount);

private:
    void RemoveLibrary(LPCTSTR lpszPath);
};

class CSharedDllList : public CRegistryList {
public:
    // Appends the library of a SharedDLLNT or SharedDLL95 section.
    void BuildFromSection(const CProfileSection& section);
    void ExpandAll(const CStringArray& names, const CStringArray& values);
    // One use more for each selected library (a library named twice is
    // counted once), each recorded in the log's [SharedDll] section.
    void IncrementCounts(LPCTSTR lpszLogPath);
    // TRUE when one of the libraries has this file name.
    BOOL NamesLibrary(LPCTSTR lpszFileName) const;
};
