// STAND-IN until the settings-script profile lands: the parsed script's
// tree with no sections, and readers that take nothing. The application
// object's dispatch of sections to readers is real; the profile's own
// headers replace this file.
#pragma once

#include <afxcoll.h>

class CProfileSection : public CObList {
public:
    CString GetName() const { return m_strName; }

private:
    CString m_strName;
};

class CProfile : public CObList {
public:
    CProfileSection* GetNextSection(POSITION& pos) { return static_cast<CProfileSection*>(GetNext(pos)); }
};

class CProfileDoc : public CObject {
public:
    explicit CProfileDoc(LPCTSTR lpszFileName) : m_strFileName(lpszFileName) {}
    void Parse() {}
    CProfile* GetProfile() { return &m_profile; }

private:
    CString m_strFileName;
    CProfile m_profile;
};

class COptionList : public CObject {
public:
    void AddFromSection(CProfileSection*) {}
};

class CInstallSettings : public CObject {
public:
    void ReadBillboards(CProfileSection*) {}
    void ReadFromSection(CProfileSection*) {}
};

class CRegistryList : public CObject {
public:
    void AddFromSection(CProfileSection*) {}
};

class CSetupCommandList : public CObject {
public:
    void AddFromSection(CProfileSection*) {}
};

class CSharedDllList : public CObject {
public:
    void BuildFromSection(CProfileSection*) {}
};

class CFileTypeList : public CObject {
public:
    void SetShortName(LPCTSTR lpszName) { m_strShortName = lpszName; }
    void SetLongName(LPCTSTR lpszName) { m_strLongName = lpszName; }
    void BuildFromSection(CProfileSection*, long) {}

private:
    CString m_strShortName, m_strLongName;
};
