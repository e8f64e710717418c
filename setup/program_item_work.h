// What the copy page and the uninstaller ask of the program items (the
// shortcuts or Program Manager groups and the scheduler's start-up item):
// the application's program items answer, unless a test sets another.
#pragma once

#include <afx.h>

class CProgramItemWork {
public:
    virtual ~CProgramItemWork() = default;
    // The targets section of a profile (the install profile or the log).
    virtual void ReadFromProfile(LPCTSTR lpszProfilePath) {}
    // Running from the source: every item points at the source directory.
    virtual void PointAtSource() {}
    // After copying: the items, and the scheduler's start-up item.
    virtual void CreateAll() {}
    // The scheduler's start-up item goes.
    virtual void RemoveSchedulerItem() {}
    // Every item read from the log goes.
    virtual void RemoveAll() {}
    // The item keyed by the file's name goes when its program is that file.
    virtual void RemoveItemOf(LPCTSTR lpszFileName, LPCTSTR lpszPath) {}
};

CProgramItemWork& TheProgramItemWork();
// NULL restores the application's; the caller keeps ownership.
void SetProgramItemWork(CProgramItemWork* pWork);
