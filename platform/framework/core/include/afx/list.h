// CList: a doubly linked list of TYPE; a POSITION names one node.
#pragma once

#include <afx/collection_helpers.h>
#include <afx/object.h>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size of the framework's node allocator; nodes are allocated one by one here.
    explicit CList(int nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return m_pNodeHead->data; }
    TYPE GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    TYPE GetTail() const { return m_pNodeTail->data; }

    TYPE RemoveHead() {
        CNode* pOld = m_pNodeHead;
        TYPE value = pOld->data;
        Unlink(pOld);
        return value;
    }
    TYPE RemoveTail() {
        CNode* pOld = m_pNodeTail;
        TYPE value = pOld->data;
        Unlink(pOld);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(reinterpret_cast<POSITION>(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(reinterpret_cast<POSITION>(m_pNodeTail), newElement); }
    void AddHead(CList* pNewList) {
        // Added in reverse from the other list's tail, so its order is kept.
        for (POSITION pos = pNewList->GetTailPosition(); pos != NULL;) AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(CList* pNewList) {
        for (POSITION pos = pNewList->GetHeadPosition(); pos != NULL;) AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll() {
        while (m_pNodeHead != NULL) Unlink(m_pNodeHead);
    }

    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition) {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pNext);
        return pNode->data;
    }
    TYPE GetNext(POSITION& rPosition) const {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
        return pNode->data;
    }
    TYPE GetPrev(POSITION& rPosition) const {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    TYPE GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // NULL inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        CNode* pOld = Node(position);
        if (pOld == NULL) pOld = m_pNodeHead;
        CNode* pNew = new CNode{pOld, pOld != NULL ? pOld->pPrev : NULL, TYPE(newElement)};
        if (pOld == NULL) m_pNodeTail = pNew;  // the list was empty
        else pOld->pPrev = pNew;
        if (pNew->pPrev != NULL) pNew->pPrev->pNext = pNew;
        else m_pNodeHead = pNew;
        ++m_nCount;
        return reinterpret_cast<POSITION>(pNew);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        CNode* pOld = Node(position);
        if (pOld == NULL) {
            CNode* pNew = new CNode{NULL, m_pNodeTail, TYPE(newElement)};
            if (m_pNodeTail != NULL) m_pNodeTail->pNext = pNew;
            else m_pNodeHead = pNew;
            m_pNodeTail = pNew;
            ++m_nCount;
            return reinterpret_cast<POSITION>(pNew);
        }
        CNode* pNew = new CNode{pOld->pNext, pOld, TYPE(newElement)};
        if (pOld->pNext != NULL) pOld->pNext->pPrev = pNew;
        else m_pNodeTail = pNew;
        pOld->pNext = pNew;
        ++m_nCount;
        return reinterpret_cast<POSITION>(pNew);
    }

    // The first element equal to searchValue after startAfter (NULL: from the head).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const {
        CNode* pNode = startAfter == NULL ? m_pNodeHead : Node(startAfter)->pNext;
        for (; pNode != NULL; pNode = pNode->pNext)
            if (CompareElements(&pNode->data, &searchValue)) return reinterpret_cast<POSITION>(pNode);
        return NULL;
    }
    POSITION FindIndex(int nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return NULL;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0) pNode = pNode->pNext;
        return reinterpret_cast<POSITION>(pNode);
    }

private:
    static CNode* Node(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
    void Unlink(CNode* pNode) {
        if (pNode->pPrev != NULL) pNode->pPrev->pNext = pNode->pNext;
        else m_pNodeHead = pNode->pNext;
        if (pNode->pNext != NULL) pNode->pNext->pPrev = pNode->pPrev;
        else m_pNodeTail = pNode->pPrev;
        delete pNode;
        --m_nCount;
    }

protected:
    CNode* m_pNodeHead = NULL;
    CNode* m_pNodeTail = NULL;
    int m_nCount = 0;
};
