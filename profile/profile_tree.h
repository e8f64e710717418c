// The parsed settings script: a profile holds its sections in file order, a
// section its keys, a key its values. Every value stays the text the parser
// delivered; only the section readers interpret values, through the
// conventions of profile_values.h.
#pragma once

#include <afx.h>

class CProfileKey : public CStringList {
public:
    CProfileKey() = default;
    explicit CProfileKey(LPCTSTR lpszName) : m_strName(lpszName) {}
    CProfileKey(const CProfileKey& other);
    CProfileKey& operator=(const CProfileKey& other);
    ~CProfileKey() override = default;

    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    CString GetName() const { return m_strName; }

    void AddValue(LPCTSTR lpszValue) { AddTail(CString(lpszValue)); }
    void AddValue(const CString& strValue) { AddTail(strValue); }
    // The key's single value as the readers take it; empty for a key whose
    // value list stayed empty (HasValue tells the two apart).
    CString GetFirstValue() const { return IsEmpty() ? CString() : GetHead(); }
    BOOL HasValue() const { return !IsEmpty(); }
    CString GetNextValue(POSITION& rPosition) const { return GetNext(rPosition); }

private:
    CString m_strName;
};

class CProfileSection : public CObList {
public:
    CProfileSection() = default;
    explicit CProfileSection(LPCTSTR lpszName) : m_strName(lpszName) {}
    CProfileSection(const CProfileSection& other);
    CProfileSection& operator=(const CProfileSection& other);
    ~CProfileSection() override;

    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    CString GetName() const { return m_strName; }

    // The section owns the key from now on.
    void AddKey(CProfileKey* pKey) { AddTail(static_cast<CObject*>(pKey)); }
    CProfileKey* GetNextKey(POSITION& rPosition) const { return static_cast<CProfileKey*>(GetNext(rPosition)); }
    void RemoveAll();

private:
    CString m_strName;
};

class CProfile : public CObList {
public:
    CProfile() = default;
    explicit CProfile(LPCTSTR lpszFileName) : m_strFileName(lpszFileName) {}
    CProfile(const CProfile& other);
    CProfile& operator=(const CProfile& other);
    ~CProfile() override;

    void SetFileName(LPCTSTR lpszFileName) { m_strFileName = lpszFileName; }
    CString GetFileName() const { return m_strFileName; }

    // The parser's only ways into the tree. A key goes to the last section and
    // a value to that section's last key; without one the call adds nothing
    // and answers FALSE (the parser never makes such a call).
    // (A section is a list too: the cast keeps it from being taken for a list to splice in.)
    void AddSection(CProfileSection* pSection) { AddTail(static_cast<CObject*>(pSection)); }
    BOOL AddKey(CProfileKey* pKey);
    BOOL AddValue(const CString& strValue);

    CProfileSection* GetNextSection(POSITION& rPosition) const {
        return static_cast<CProfileSection*>(GetNext(rPosition));
    }
    void RemoveAll();

private:
    CString m_strFileName;
};

// One script file and its tree.
class CProfileDoc : public CObject {
public:
    explicit CProfileDoc(LPCTSTR lpszFileName);
    ~CProfileDoc() override;

    // Empties the parser's logs and parses the file into the profile. Syntax
    // errors never reach the caller: they are in the error log, and the tree
    // holds what was read.
    void Parse();
    CProfile* GetProfile() const { return m_pProfile; }

private:
    CProfile* m_pProfile;
};
