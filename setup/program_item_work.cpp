#include "program_item_work.h"

#include "program_item.h"
#include "program_manager_dde.h"
#include "setup_app.h"
#include "setup_ids.h"

namespace {

// The application's program items, as the copy page and the uninstaller
// ask for them.
class CAppProgramItemWork : public CProgramItemWork {
public:
    void ReadFromProfile(LPCTSTR lpszProfilePath) override { Items().ReadFromProfile(lpszProfilePath); }

    void PointAtSource() override
    {
        CString strSource;
        GetSetupApp()->m_pSourcePath->GetDriveDir(strSource);
        Items().PointAtSource(strSource);
    }

    void CreateAll() override { Items().CreateAll(); }

    void RemoveSchedulerItem() override
    {
        const CSetupApp::BuildIds& ids = GetSetupApp()->Ids();
        CString strScheduler;
        strScheduler.LoadString(ids.schedulerItem);
        if (UseShortcuts()) {
            // The shortcut that CreateAll saved in the Startup folder.
            CString strStartup = GetShellFolder("Startup");
            if (strStartup.IsEmpty())
                return;
            CPath link;
            link.SetDriveDir(strStartup);
            link.SetFileName(strScheduler);
            link.SetExt("lnk");
            link.Delete();
        } else {
            CString strGroup;
            strGroup.LoadString(ids.startupGroup);
            CProgramManagerDde progman;
            if (!progman.Connect(TRUE))
                return;
            progman.CreateGroup(strGroup);
            progman.DeleteItem(strScheduler);
            progman.Disconnect();
        }
    }

    void RemoveAll() override
    {
        CProgramItemMap& items = Items();
        CString strKey;
        for (POSITION pos = items.GetStartPosition(); pos != NULL;)
            items.RemoveItem(items.GetNextItem(pos, strKey));
    }

    void RemoveItemOf(LPCTSTR lpszFileName, LPCTSTR lpszPath) override
    {
        CProgramItem* pItem = NULL;
        if (Items().Lookup(lpszFileName, pItem) && pItem != NULL && pItem->m_path.IsSamePath(CPath(lpszPath)))
            Items().RemoveItem(pItem);
    }

private:
    static CProgramItemMap& Items() { return *GetSetupApp()->m_pProgramItems; }
};

CAppProgramItemWork g_appWork;
CProgramItemWork* g_pWork = &g_appWork;

}  // namespace

CProgramItemWork& TheProgramItemWork() { return *g_pWork; }

void SetProgramItemWork(CProgramItemWork* pWork) { g_pWork = pWork != NULL ? pWork : &g_appWork; }
