// OLE as the system's code sees it: initialisation, class ids as text, the
// aspects and verbs of an object, and the registry's record of a class. The
// protocol under it is the layer's own (ole/*.h), between the layer's
// processes only.
#pragma once

#include <objbase.h>
#include <windef.h>

#define OLE_E_NOTRUNNING ((HRESULT)0x80040005L)
#define OLE_E_BLANK ((HRESULT)0x80040007L)
#define DV_E_FORMATETC ((HRESULT)0x80040064L)
#define CO_E_SERVER_EXEC_FAILURE ((HRESULT)0x80080005L)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define MK_E_NOOBJECT ((HRESULT)0x800401E5L)
#define RPC_E_DISCONNECTED ((HRESULT)0x80010108L)

typedef enum tagDVASPECT {
    DVASPECT_CONTENT = 1,
    DVASPECT_THUMBNAIL = 2,
    DVASPECT_ICON = 4,
    DVASPECT_DOCPRINT = 8
} DVASPECT;

#define OLEIVERB_PRIMARY (0L)
#define OLEIVERB_SHOW (-1L)
#define OLEIVERB_OPEN (-2L)
#define OLEIVERB_HIDE (-3L)
#define OLEIVERB_UIACTIVATE (-4L)
#define OLEIVERB_INPLACEACTIVATE (-5L)

typedef WORD CLIPFORMAT;
typedef struct tagFORMATETC {
    CLIPFORMAT cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
} FORMATETC, *LPFORMATETC;

#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_MFPICT 32

// S_OK the first time, S_FALSE when already initialised; counted like
// CoInitialize.
HRESULT OleInitialize(LPVOID reserved);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" both ways (any case in).
// The class id registered for a ProgID under HKEY_CLASSES_ROOT.

// HIMETRIC (0.01 mm) and device pixels at the screen's resolution.
void DPtoHIMETRIC(SIZE* size);
void HIMETRICtoDP(SIZE* size);
