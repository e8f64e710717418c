// The product's picture file types under HKEY_CLASSES_ROOT, from the
// settings script's [mediatypes] section, and the product's libraries that
// register themselves.
#pragma once

#include "registry_entry.h"

class CDestinationMap;

#define MEDIATYPES_SECTION "mediatypes"

class CFileTypeEntry : public CRegistryEntry {
public:
    using CRegistryEntry::ReadFromSection;
    // HKEY_CLASSES_ROOT\ and the value of key "file" + the index text, the
    // default value with lpszData; FALSE (and nothing set) when the section
    // has no such key.
    BOOL ReadFromSection(const CProfileSection& section, LPCTSTR lpszIndex, LPCTSTR lpszData);
    // Opens the key path without creating anything; 0 when it all exists.
    LONG OpenKey();
};

class CFileTypeList : public CRegistryList {
public:
    void SetShortName(LPCTSTR lpszName) { m_strShortName = lpszName; }
    void SetLongName(LPCTSTR lpszName) { m_strLongName = lpszName; }
    const CString& GetShortName() const { return m_strShortName; }
    const CString& GetLongName() const { return m_strLongName; }

    // The count, shortname and longname keys of the script file's
    // [mediatypes] section; the names are set, the count returned.
    int ReadScriptKeys(LPCTSTR lpszScriptPath);
    // Entries 1 to nCount; an index without its "file" key is skipped.
    void BuildFromSection(const CProfileSection& section, int nCount);
    // Selects the extensions that no other program owns (no key, no default
    // value, or an empty one) and gives them the short name; unselects the rest.
    void RegisterSelected();

private:
    CString m_strShortName;
    CString m_strLongName;
};

// One library of the product that registers itself.
class CSelfRegisteringDll {
public:
    // Loads the library; a failure is shown.
    explicit CSelfRegisteringDll(LPCTSTR lpszPath);
    virtual ~CSelfRegisteringDll();
    CSelfRegisteringDll(const CSelfRegisteringDll&) = delete;
    CSelfRegisteringDll& operator=(const CSelfRegisteringDll&) = delete;

    BOOL Register();
    BOOL Unregister();
    BOOL IsLoaded() const { return m_hModule != NULL; }

private:
    HMODULE m_hModule = NULL;
    CString m_strPath;
};

// Registers asfltr, imfltr and imgservr, then (re-)registers proxy; TRUE
// when proxy's registration succeeded.
BOOL RegisterProductLibraries(const CDestinationMap& destinations);
// Unregisters proxy, imgservr, asfltr and imfltr, stopping at a failure;
// a library that the uninstall log does not record in its destination's
// folder is not loaded, and stops the chain as one that fails to load.
void UnregisterProductLibraries(const CDestinationMap& destinations, LPCTSTR lpszLogPath);
