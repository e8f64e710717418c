#include <afxwin.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e != NULL && e->pfn != NULL; ++e) {
            UINT message = e->pnRegistered ? *e->pnRegistered : e->nMessage;
            if (message == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
        }
    }
    return NULL;
}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The control code travels with its message in the high word for
    // notifications other than WM_COMMAND; update requests are whole.
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    if (code != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    if (nMsg == 0) nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), nMsg, code, nID);
    if (entry == NULL) return FALSE;
    if (pHandlerInfo != NULL) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    CCmdUI* pCmdUI = code == CN_UPDATE_COMMAND_UI ? static_cast<CCmdUI*>(pExtra) : NULL;
    if (pCmdUI != NULL) pCmdUI->m_bContinueRouting = FALSE;
    AFX_MSGCALL call{nMsg, 0, 0, nID, pExtra};
    entry->pfn(this, call);
    // An update handler may pass the item on to the next target.
    return pCmdUI != NULL ? !pCmdUI->m_bContinueRouting : TRUE;
}

BOOL CCmdTarget::DispatchMapMessage(UINT nLookup, const AFX_MSGCALL& call, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), nLookup, 0, 0);
    if (entry == NULL) return FALSE;
    LRESULT result = entry->pfn(this, call);
    if (pResult != NULL) *pResult = result;
    return TRUE;
}

UINT AfxCtlColorType(UINT message)
{
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return message - WM_CTLCOLORMSGBOX;
    return CTLCOLOR_DLG;
}
