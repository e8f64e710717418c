// One registry value that the settings script asks the setup to write
// (CRegistryEntry) and the script's entries in order (CRegistryList). An
// entry is also the setup's general tool for one key path: it creates the
// path part by part, logging every key it had to create in the uninstall
// log's [Registry] section, and reads, writes or deletes one value of it.
#pragma once

#include <functional>

#include <windows.h>
#include <afx.h>
#include <afxcoll.h>

class CProfileSection;

// The uninstall log section of created keys; each line's value.
#define REGISTRY_LOG_SECTION "Registry"
#define REGISTRY_LOG_VALUE "x"

// Option texts with a meaning of their own.
#define REGISTRY_OPTION_ALWAYS "0"
#define REGISTRY_OPTION_DELETE "-1"
#define REGISTRY_OPTION_PROGRAM "-99"

class CRegistryEntry : public CObject {
    DECLARE_DYNAMIC(CRegistryEntry)
public:
    // A value of QueryValue longer than this fails as too long.
    static constexpr DWORD kQueryBufferSize = 1000;

    CRegistryEntry();
    CRegistryEntry(const CRegistryEntry& other);
    CRegistryEntry& operator=(const CRegistryEntry& other);
    ~CRegistryEntry() override;

    // Stores the arguments and splits the key path; handles still open from
    // an earlier path are closed first.
    void Set(LPCTSTR lpszKeyPath, LPCTSTR lpszValueName, LPCTSTR lpszData, LPCTSTR lpszOption, LPCTSTR lpszClass,
             DWORD dwOptions, REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurity);
    // The keys key, name, data and option of a [Registry] section.
    virtual void ReadFromSection(const CProfileSection& section);
    // The data's ?NAME? macros (the key path and the value name stay).
    void ExpandMacros(const CStringArray& names, const CStringArray& values);

    // Creates or opens the key path, one component after the other. With
    // bLog and a log file, each key that did not exist is recorded. A
    // component that cannot be created ends the walk (nothing is created in
    // its place elsewhere); the result is that failure, or the last create's.
    LONG CreateKey(BOOL bLog, LPCTSTR lpszLogFile);
    LONG SetValue();
    LONG QueryValue();
    LONG DeleteValue();
    // Opens the path and deletes its last key (which must have no subkeys on
    // NT); ERROR_FILE_NOT_FOUND when a part of the path is missing.
    LONG DeleteKey();
    // After CreateKey: deletes the last key from its parent.
    LONG DeleteLastKey();
    // The uninstall step: every key the log recorded, last first, deleted
    // when it exists, has no subkeys and isOwn accepts its path (the log is
    // outside input: it may name any key).
    void RemoveLoggedKeys(LPCTSTR lpszLogFile, const std::function<BOOL(LPCTSTR)>& isOwn);

    CString GetOption() const { return m_strOption; }
    CString GetValueData() const { return m_strData; }
    void SetValueData(LPCTSTR lpszData) { m_strData = lpszData; }
    CString GetValueName() const { return m_strValueName; }
    void SetValueName(LPCTSTR lpszValueName) { m_strValueName = lpszValueName; }
    CString GetKeyPath() const { return m_strKeyPath; }
    CString GetComponent(int i) const { return m_components.GetAt(i); }
    int GetComponentCount() const { return static_cast<int>(m_components.GetSize()); }
    DWORD GetValueType() const { return m_dwType; }
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }

    // The predefined key of a root name, or NULL.
    static HKEY RootKeyOf(LPCTSTR lpszRootName);

protected:
    // Closes the key and its parent when they are keys this entry opened.
    void CloseKeys();
    static void CloseOpened(HKEY& hKey);

    BOOL m_bSelected = FALSE;
    CString m_strOption;
    HKEY m_hRootKey = NULL;
    HKEY m_hParentKey = NULL;
    HKEY m_hKey = NULL;
    CString m_strRootName;
    DWORD m_dwReserved = 0;
    CString m_strClass;
    DWORD m_dwType = REG_SZ;
    DWORD m_dwOptions = 1;
    REGSAM m_samDesired = KEY_READ;
    LPSECURITY_ATTRIBUTES m_lpSecurity = NULL;
    CString m_strValueName;
    CString m_strData;
    CString m_strKeyPath;
    CStringArray m_components;
};

class CRegistryList : public CObList {
public:
    CRegistryList() = default;
    CRegistryList(const CRegistryList& other);
    CRegistryList& operator=(const CRegistryList& other);
    ~CRegistryList() override;

    void AddFromSection(const CProfileSection& section);
    // The list owns the entry from now on.
    void AddEntry(CRegistryEntry* pEntry) { AddTail(pEntry); }
    CRegistryEntry* GetNextEntry(POSITION& rPosition) const {
        return static_cast<CRegistryEntry*>(GetNext(rPosition));
    }
    CRegistryEntry* GetEntryAt(int nIndex) const;
    void RemoveAll();

    void ExpandAll(const CStringArray& names, const CStringArray& values);
    // Selects the entries whose option is the text (case-sensitive) or "0";
    // nothing is ever unselected.
    void SelectByOption(LPCTSTR lpszOption);
    // CreateKey with logging, then SetValue, for every selected entry.
    void CreateAll(LPCTSTR lpszLogFile);
    // DeleteKey for every entry marked "-1".
    void DeleteMarkedKeys();

private:
    void CopyFrom(const CRegistryList& other);
};
