// CArray: a growable array of TYPE, passed in as ARG_TYPE.
#pragma once

#include <afx/collection_helpers.h>
#include <afx/object.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { SetSize(0); std::free(m_pData); }

    int GetSize() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    BOOL IsEmpty() const { return m_nSize == 0; }

    // Elements past the old size are made with ConstructElements; elements
    // past the new size are removed with DestructElements.
    void SetSize(int nNewSize, int nGrowBy = -1) {
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize < 0) nNewSize = 0;
        if (nNewSize < m_nSize) {
            DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
        } else if (nNewSize > m_nSize) {
            if (nNewSize > m_nMaxSize) {
                int grow = m_nGrowBy;
                if (grow == 0) grow = std::clamp(m_nSize / 8, 4, 1024);
                Reallocate(std::max(nNewSize, m_nMaxSize + grow));
            }
            ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
        }
        m_nSize = nNewSize;
    }

    void FreeExtra() {
        if (m_nSize != m_nMaxSize) Reallocate(m_nSize);
    }
    void RemoveAll() { SetSize(0); }

    TYPE GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(int nIndex, ARG_TYPE newElement) {
        if (nIndex >= m_nSize) {
            TYPE copy = newElement;  // the argument may live in this array
            SetSize(nIndex + 1);
            m_pData[nIndex] = copy;
        } else {
            m_pData[nIndex] = newElement;
        }
    }
    int Add(ARG_TYPE newElement) {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    int Append(const CArray& src) {
        const int nOldSize = m_nSize;
        const int n = src.m_nSize;
        SetSize(m_nSize + n);
        CopyElements(m_pData + nOldSize, src.m_pData, n);
        return nOldSize;
    }
    void Copy(const CArray& src) {
        if (&src == this) return;
        SetSize(src.m_nSize);
        CopyElements(m_pData, src.m_pData, src.m_nSize);
    }

    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
        if (nCount <= 0 || nIndex < 0) return;
        TYPE copy = newElement;
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount);
        } else {
            const int nOldSize = m_nSize;
            SetSize(m_nSize + nCount);  // the new elements at the end make room
            std::rotate(m_pData + nIndex, m_pData + nOldSize, m_pData + m_nSize);
        }
        for (int i = 0; i < nCount; ++i) m_pData[nIndex + i] = copy;
    }
    void InsertAt(int nStartIndex, CArray* pNewArray) {
        if (pNewArray == NULL || pNewArray->GetSize() == 0) return;
        CArray copy;
        copy.Copy(*pNewArray);
        InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
        for (int i = 0; i < copy.GetSize(); ++i) SetAt(nStartIndex + i, copy.GetAt(i));
    }
    void RemoveAt(int nIndex, int nCount = 1) {
        if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize) return;
        nCount = std::min(nCount, m_nSize - nIndex);
        std::rotate(m_pData + nIndex, m_pData + nIndex + nCount, m_pData + m_nSize);
        SetSize(m_nSize - nCount);
    }

private:
    // Moves the elements to a block of nMax, without the element helpers: a
    // move is not a new element.
    void Reallocate(int nMax) {
        TYPE* pNew = static_cast<TYPE*>(std::malloc(static_cast<size_t>(std::max(nMax, 1)) * sizeof(TYPE)));
        if (pNew == NULL) throw std::bad_alloc();
        for (int i = 0; i < m_nSize; ++i) {
            ::new (static_cast<void*>(pNew + i)) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
        std::free(m_pData);
        m_pData = pNew;
        m_nMaxSize = nMax;
    }

protected:
    TYPE* m_pData = NULL;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};
