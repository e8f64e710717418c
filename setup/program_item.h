// Program items: the entries the setup puts into the user's program menu,
// read from the "targets" section of the install profile or the uninstall
// log. On Windows 95 and NT 4 each becomes a shortcut in a folder under the
// Start menu's Programs folder; on NT before 4 an item of a Program Manager
// group (program_manager_dde.h).
#pragma once

#include <path.h>

#include <afx.h>
#include <afxcoll.h>

#include "program_item_work.h"

// A targets record: "%d|%d|%d|%s|%s|%s|%s" (icon index, hot key, show
// minimised, description, arguments, icon file, path).
#define TARGETS_RECORD_FORMAT "%d|%d|%d|%s|%s|%s|%s"

class CProgramItem : public CObject {
public:
    CProgramItem(LPCTSTR lpszKey, int nIconIndex, LPCTSTR lpszDescription, LPCTSTR lpszArguments, int nHotKey,
                 int nShowMinimized, LPCTSTR lpszIconFile);
    ~CProgramItem() override;

    CString m_strKey;
    int m_nIconIndex;
    CString m_strDescription;
    CString m_strArguments;
    int m_nHotKey;  // -1: none
    int m_nShowMinimized;
    CString m_strIconFile;  // in destination 0's directory; empty: the program's own icon
    CPath m_path;
};

class CProgramItemMap : public CMapStringToPtr {
public:
    CProgramItemMap();
    ~CProgramItemMap() override;
    CProgramItemMap(const CProgramItemMap&) = delete;
    CProgramItemMap& operator=(const CProgramItemMap&) = delete;

    // Stores under the lower-case key; an item of the same key is replaced
    // (and deleted).
    void SetAt(CProgramItem* pItem);
    BOOL Lookup(LPCTSTR lpszKey, CProgramItem*& rpItem) const;
    CProgramItem* GetNextItem(POSITION& pos, CString& strKey) const;
    // Deletes every item.
    void RemoveAll();

    // Every record of the section "targets" of the file (install profile or
    // uninstall log); a missing section reads nothing.
    void ReadFromProfile(LPCTSTR lpszFile);
    void WriteToProfile(LPCTSTR lpszFile) const;
    // Running from the source: every item's program is the key's file there.
    void PointAtSource(LPCTSTR lpszSourceDir);

    // After copying: every item, then the scheduler's, in the program folder
    // named by the application's m_strCompany.
    void CreateAll();
    // Uninstalling: the item's shortcut (and the folder once empty), or its
    // Program Manager item and group.
    void RemoveItem(CProgramItem* pItem);
    // Uninstalling: the scheduler's start-up shortcut or Startup group item.
    void RemoveSchedulerItem();
};

// What the copy page and the uninstaller ask of the program items, done on
// the application's map; the application sets it up with the map.
class CProgramItemMapWork : public CProgramItemWork {
public:
    void ReadFromProfile(LPCTSTR lpszProfilePath) override;
    void PointAtSource() override;
    void CreateAll() override;
    void RemoveSchedulerItem() override;
    void RemoveAll() override;
    void RemoveItemOf(LPCTSTR lpszFileName, LPCTSTR lpszPath) override;
};

// A program folder name that is safe as one folder below Programs and inside
// a Program Manager command: no \ / : or " [ ] ( ) , and neither "." nor "..".
// The empty name is accepted (the items go straight into Programs).
BOOL IsValidProgramFolderName(LPCTSTR lpszName);
// The longest program folder name the readers of the uninstall log take back.
const int kLongestProgramFolderName = 49;

// The Programs or Startup folder of the user's Shell Folders key; empty
// when the value is missing.
CString GetShellFolder(LPCTSTR lpszValueName);
// Shortcuts on Windows 95 and NT 4, Program Manager before NT 4 and on 3.1.
BOOL UseShortcuts();
