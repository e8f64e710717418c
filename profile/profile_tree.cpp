#include "profile_tree.h"

#include "owned_list.h"
#include "profile_parser.h"

CProfileKey::CProfileKey(const CProfileKey& other) : CStringList() { *this = other; }

CProfileKey& CProfileKey::operator=(const CProfileKey& other) {
    if (&other == this) return *this;
    m_strName = other.m_strName;
    CStringList::RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;) AddTail(other.GetNext(pos));
    return *this;
}

CProfileSection::CProfileSection(const CProfileSection& other) : CObList() { *this = other; }

CProfileSection& CProfileSection::operator=(const CProfileSection& other) {
    if (&other == this) return *this;
    m_strName = other.m_strName;
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;) AddKey(new CProfileKey(*other.GetNextKey(pos)));
    return *this;
}

CProfileSection::~CProfileSection() { RemoveAll(); }

void CProfileSection::RemoveAll() { DeleteElements(*this); }

CProfile::CProfile(const CProfile& other) : CObList() { *this = other; }

CProfile& CProfile::operator=(const CProfile& other) {
    if (&other == this) return *this;
    m_strFileName = other.m_strFileName;
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;)
        AddSection(new CProfileSection(*other.GetNextSection(pos)));
    return *this;
}

CProfile::~CProfile() { RemoveAll(); }

void CProfile::RemoveAll() { DeleteElements(*this); }

BOOL CProfile::AddKey(CProfileKey* pKey) {
    if (IsEmpty()) {
        delete pKey;
        return FALSE;
    }
    static_cast<CProfileSection*>(GetTail())->AddKey(pKey);
    return TRUE;
}

BOOL CProfile::AddValue(const CString& strValue) {
    if (IsEmpty()) return FALSE;
    CProfileSection* pSection = static_cast<CProfileSection*>(GetTail());
    if (pSection->IsEmpty()) return FALSE;
    static_cast<CProfileKey*>(pSection->GetTail())->AddValue(strValue);
    return TRUE;
}

CProfileDoc::CProfileDoc(LPCTSTR lpszFileName) : m_pProfile(new CProfile(lpszFileName)) {}

CProfileDoc::~CProfileDoc() { delete m_pProfile; }

void CProfileDoc::Parse() {
    ClearParseLogs();
    if (m_pProfile != NULL) ParseProfile(m_pProfile);
}
