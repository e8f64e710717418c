#include <afx/object.h>

#include <cstring>
#include <mutex>

CDumpContext afxDump;

namespace {

struct ClassList {
    std::mutex lock;
    CRuntimeClass* head = nullptr;
};

ClassList& Classes() {
    static ClassList list;
    return list;
}

bool SameClass(const CRuntimeClass* a, const CRuntimeClass* b) {
    return a == b || std::strcmp(a->m_lpszClassName, b->m_lpszClassName) == 0;
}

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, NULL, NULL};

CObject* CRuntimeClass::CreateObject() {
    if (m_pfnCreateObject == NULL) return NULL;
    return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    if (pBaseClass == NULL) return FALSE;
    for (const CRuntimeClass* c = this; c != NULL; c = c->m_pBaseClass)
        if (SameClass(c, pBaseClass)) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    std::lock_guard<std::mutex> guard(Classes().lock);
    for (CRuntimeClass* c = Classes().head; c != NULL; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
    return NULL;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    std::lock_guard<std::mutex> guard(Classes().lock);
    pNewClass->m_pNextClass = Classes().head;
    Classes().head = pNewClass;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}
