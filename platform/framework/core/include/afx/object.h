// CObject and its run-time class records: the root of the framework's classes.
// A class declares its record with DECLARE_DYNAMIC (kind tests and the class
// name users see in error texts), DECLARE_DYNCREATE (creation by record) or
// DECLARE_SERIAL (creation while an archive loads it, with a schema number).
#pragma once

#include <windef.h>

#define AFX_CDECL

class CObject;
class CArchive;
class CDumpContext;

// Diagnostics. ASSERT checks nothing in this build (as in a release build of
// the framework) but still sees its expression, so that a variable used only
// there is not unused; VERIFY evaluates its expression; TRACE prints nothing
// and evaluates nothing, but its arguments are checked like printf's.
__attribute__((format(printf, 1, 2))) inline void AFX_CDECL AfxTrace(LPCSTR /*lpszFormat*/, ...) {}
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)sizeof(p))
#define ASSERT_KINDOF(class_name, object) ((void)sizeof(object))
#define TRACE 1 ? (void)0 : ::AfxTrace
#define TRACE0(s) TRACE(s)
#define TRACE1(s, a) TRACE(s, a)
#define TRACE2(s, a, b) TRACE(s, a, b)
#define TRACE3(s, a, b, c) TRACE(s, a, b, c)
#define DEBUG_NEW new
#define AFXAPI
#define AFX_DATA
#define AFX_EXT_CLASS
#define AFX_CLASS_EXPORT
#define AFX_INLINE inline

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF for classes that cannot be serialised
    CObject* (*m_pfnCreateObject)();  // NULL for classes without dynamic creation
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;      // the list of serialisable classes, for loading by name

    CObject* CreateObject();
    // The kind test. Records are compared by address and, because a class may
    // be linked into more than one module, by name as well: names are unique.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The class reference of an archive: schema, name length, name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
    // The registered serialisable class of that name, or NULL.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
};

// Registers a serialisable class's record at start-up.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    // Objects of the framework are not copied unless a class says how.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class class_name), wSchema, pfnNew, RUNTIME_CLASS(base_class_name), NULL}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name)); \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) { \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar; \
    }

// The framework's dump context; diagnostics go nowhere in this build.
class CDumpContext {
public:
    CDumpContext& operator<<(LPCSTR) { return *this; }
    CDumpContext& operator<<(const void*) { return *this; }
    CDumpContext& operator<<(int) { return *this; }
    CDumpContext& operator<<(UINT) { return *this; }
    int GetDepth() const { return 0; }
    void SetDepth(int) {}
};
extern CDumpContext afxDump;
