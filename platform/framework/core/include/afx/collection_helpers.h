// The element helpers of the framework's collection templates. A program may
// overload ConstructElements and DestructElements for its own element type;
// CArray then calls those for every element it makes or removes (never when it
// only moves elements to a larger block).
#pragma once

#include <windef.h>

#include <afx/object.h>
#include <afx/string.h>

#include <cstring>
#include <new>

struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)(intptr_t)-1)

template <class TYPE>
inline void AFXAPI ConstructElements(TYPE* pElements, int nCount) {
    // Zeroed first, as the framework does, so that plain types start at 0.
    std::memset(static_cast<void*>(pElements), 0, static_cast<size_t>(nCount) * sizeof(TYPE));
    for (; nCount-- > 0; ++pElements) ::new (static_cast<void*>(pElements)) TYPE;
}

template <class TYPE>
inline void AFXAPI DestructElements(TYPE* pElements, int nCount) {
    for (; nCount-- > 0; ++pElements) pElements->~TYPE();
}

template <class TYPE>
inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, int nCount) {
    while (nCount-- > 0) *pDest++ = *pSrc++;
}

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
    return *pElement1 == *pElement2;
}

// Hashing, which fixes the iteration order of every map (see CMap). A word or
// pointer key hashes to its low 32 bits shifted right by 4; a string key to
// h = h * 33 + c over its bytes, each byte taken as a signed char as the
// framework's compiler took it.
inline UINT AFXAPI HashKey(LPCTSTR key) {
    UINT nHash = 0;
    while (*key != '\0') nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key++)));
    return nHash;
}
inline UINT AFXAPI HashKey(const CString& key) { return HashKey(static_cast<LPCTSTR>(key)); }

template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key) {
    return static_cast<UINT>(static_cast<DWORD>((DWORD_PTR)(key))) >> 4;
}
