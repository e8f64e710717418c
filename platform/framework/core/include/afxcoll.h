// The framework's ready-made collections. Each is an instance of the templates
// of afx/array.h, afx/list.h and afx/map.h with a run-time class record of its
// own. Maps iterate in hash order; afx/map.h tells the order exactly.
#pragma once

#include <afx/array.h>
#include <afx/list.h>
#include <afx/map.h>
#include <afx/object.h>
#include <afx/string.h>

#define TW_AFX_FIXED_ARRAY(name, type, arg)   \
    class name : public CArray<type, arg> {   \
        DECLARE_DYNAMIC(name)                 \
    public:                                   \
        name() = default;                     \
    };

TW_AFX_FIXED_ARRAY(CByteArray, BYTE, BYTE)
TW_AFX_FIXED_ARRAY(CWordArray, WORD, WORD)
TW_AFX_FIXED_ARRAY(CDWordArray, DWORD, DWORD)
TW_AFX_FIXED_ARRAY(CUIntArray, UINT, UINT)
TW_AFX_FIXED_ARRAY(CPtrArray, void*, void*)
TW_AFX_FIXED_ARRAY(CObArray, CObject*, CObject*)
TW_AFX_FIXED_ARRAY(CStringArray, CString, const CString&)
#undef TW_AFX_FIXED_ARRAY

#define TW_AFX_FIXED_LIST(name, type, arg)                              \
    class name : public CList<type, arg> {                              \
        DECLARE_DYNAMIC(name)                                           \
    public:                                                             \
        explicit name(int nBlockSize = 10) : CList<type, arg>(nBlockSize) {} \
    };

TW_AFX_FIXED_LIST(CPtrList, void*, void*)
TW_AFX_FIXED_LIST(CObList, CObject*, CObject*)
TW_AFX_FIXED_LIST(CStringList, CString, const CString&)
#undef TW_AFX_FIXED_LIST

#define TW_AFX_FIXED_MAP(name, key, argkey, value, argvalue)                                    \
    class name : public CMap<key, argkey, value, argvalue> {                                    \
        DECLARE_DYNAMIC(name)                                                                   \
    public:                                                                                     \
        explicit name(int nBlockSize = 10) : CMap<key, argkey, value, argvalue>(nBlockSize) {}  \
    };

TW_AFX_FIXED_MAP(CMapWordToPtr, WORD, WORD, void*, void*)
TW_AFX_FIXED_MAP(CMapWordToOb, WORD, WORD, CObject*, CObject*)
TW_AFX_FIXED_MAP(CMapPtrToPtr, void*, void*, void*, void*)
TW_AFX_FIXED_MAP(CMapPtrToWord, void*, void*, WORD, WORD)
TW_AFX_FIXED_MAP(CMapStringToPtr, CString, LPCTSTR, void*, void*)
TW_AFX_FIXED_MAP(CMapStringToOb, CString, LPCTSTR, CObject*, CObject*)
TW_AFX_FIXED_MAP(CMapStringToString, CString, LPCTSTR, CString, LPCTSTR)
#undef TW_AFX_FIXED_MAP
