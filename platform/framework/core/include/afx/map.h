// CMap: a hash table from KEY to VALUE.
//
// Iteration order is the framework's hash order, which the system's log files
// show and which therefore never changes: the bucket of a key is
// HashKey(key) % the table size (17 unless InitHashTable chose another before
// the first insertion); GetNextAssoc walks the buckets from 0 upward, and each
// bucket's chain from the key added most recently to the one added first.
// Replacing a value keeps the key's place; removing a key and adding it again
// moves it to the front of its chain.
#pragma once

#include <afx/collection_helpers.h>
#include <afx/object.h>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    // The block size of the framework's allocator; associations are allocated one by one here.
    explicit CMap(int nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (pAssoc == NULL) return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    VALUE& operator[](ARG_KEY key) {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (pAssoc == NULL) {
            if (m_pHashTable == NULL) InitHashTable(m_nHashTableSize);
            pAssoc = new CAssoc{m_pHashTable[nHash], nHash, KEY(key), VALUE()};
            m_pHashTable[nHash] = pAssoc;
            ++m_nCount;
        }
        return pAssoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_pHashTable == NULL) return FALSE;
        CAssoc** ppPrev = &m_pHashTable[HashKey(key) % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppPrev; pAssoc != NULL; pAssoc = pAssoc->pNext) {
            if (CompareElements(&pAssoc->key, &key)) {
                *ppPrev = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
            ppPrev = &pAssoc->pNext;
        }
        return FALSE;
    }

    void RemoveAll() {
        if (m_pHashTable != NULL) {
            for (UINT n = 0; n < m_nHashTableSize; ++n) {
                for (CAssoc* pAssoc = m_pHashTable[n]; pAssoc != NULL;) {
                    CAssoc* pNext = pAssoc->pNext;
                    delete pAssoc;
                    pAssoc = pNext;
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = NULL;
        }
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
        if (pAssoc == reinterpret_cast<CAssoc*>(BEFORE_START_POSITION)) {
            pAssoc = NULL;
            for (UINT n = 0; n < m_nHashTableSize && pAssoc == NULL; ++n) pAssoc = m_pHashTable[n];
        }
        CAssoc* pNext = pAssoc->pNext;
        for (UINT n = pAssoc->nHashValue + 1; pNext == NULL && n < m_nHashTableSize; ++n) pNext = m_pHashTable[n];
        rNextPosition = reinterpret_cast<POSITION>(pNext);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Takes effect only while the table is not yet allocated (the map empty).
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        if (m_nCount != 0 || hashSize == 0) return;
        delete[] m_pHashTable;
        m_pHashTable = NULL;
        if (bAllocNow) m_pHashTable = new CAssoc*[hashSize]();
        m_nHashTableSize = hashSize;
    }

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const {
        nHash = HashKey(key) % m_nHashTableSize;
        if (m_pHashTable == NULL) return NULL;
        for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != NULL; pAssoc = pAssoc->pNext)
            if (CompareElements(&pAssoc->key, &key)) return pAssoc;
        return NULL;
    }

    CAssoc** m_pHashTable = NULL;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
};
