// The files of the installation media: a plain file copied as it is, or a
// setup archive whose members are unpacked, possibly over several volumes on
// several diskettes. The source list keeps them in disk order so that each
// diskette is asked for once; the diskette list holds the disks' labels.
#pragma once

#include "multi_file_archive.h"

#include <afx.h>
#include <afxcoll.h>

class CFileGroup;
class CInstallProgress;

enum { SOURCE_PLAIN = 0, SOURCE_ARCHIVE = 1 };

#define DISKETTES_SECTION "diskettes"

class CSourceItem : public CMultiFileArchive {
public:
    CSourceItem(LPCTSTR lpszName, int nKind, LONG lSize, int nMembers, int nDisk, BOOL bContinues, int nDestination,
                LPCTSTR lpszText, CFileGroup* pGroup);
    ~CSourceItem() override;

    // TRUE when this item comes after the other in the walk.
    BOOL IsAfter(const CSourceItem& other) const;
    LONG GetSizeOnDisk(LONG lClusterSize) const;
    BOOL IsGroupSelected() const;
    // Locates, opens and installs the item. Errors are reported per item; a
    // cancel marks the setup aborted. Nothing escapes.
    void Install(CInstallProgress* pPage);

    void OnProgress() override;
    BOOL OnEndOfVolume() override;

    CString m_strName;
    int m_nKind;
    LONG m_lSize;
    int m_nMembers;
    int m_nDisk;
    BOOL m_bContinues;
    CString m_strText;
    int m_nDestination;
    CFileGroup* m_pGroup;

private:
    void InstallPlainFile(CInstallProgress* pPage, LPCTSTR lpszPath);
    void InstallArchive(CInstallProgress* pPage);

    // Volume changes in this item so far: the k-th one asks for disk + k.
    int m_nVolumeChanges = 0;
};

class CSourceList : public CPtrList {
public:
    explicit CSourceList(int nBlockSize = 10) : CPtrList(nBlockSize) {}
    ~CSourceList() override;
    CSourceList(const CSourceList&) = delete;
    CSourceList& operator=(const CSourceList&) = delete;

    // The group section of every group of the running setup's group map.
    void ReadFromProfile(LPCTSTR lpszProfilePath);
    void ReadGroupSection(LPCTSTR lpszProfilePath, LPCTSTR lpszSection, CFileGroup* pGroup);
    // The list owns the item from now on.
    void AddSorted(CSourceItem* pItem);
    LONG GetTotalSize(LONG lClusterSize, BOOL bAll) const;
    // The setup program's own file as a plain item of the group "Install
    // Programs" (added to the group map, selected), first in the walk.
    void AddInstallPrograms(BOOL bWithItem, BOOL bIgnored);
    void RemoveAll();

    CSourceItem* GetNextItem(POSITION& rPosition) const { return static_cast<CSourceItem*>(GetNext(rPosition)); }
};

class CDisketteList : public CStringArray {
public:
    static constexpr int kDefaultLabels = 24;

    CDisketteList();
    void ReadFromProfile(LPCTSTR lpszProfilePath);
    // Throws CInstallProfileException (cause 3) for a disk without a slot.
    CString GetLabel(int nDisk) const;
};

// The tag file diskette.NNN of the disk in the directory (which ends in a backslash).
BOOL IsDisketteTagPresent(LPCTSTR lpszDirectory, int nDisk);
