// Keys of private INI files as the setup reads its install profile and its
// uninstall log: CIniValue is one key with its text, CIniSection hands out the
// keys of one section one at a time, each as a CIniValue ready to be read.
// An empty file names the application's profile file (the program's base name
// with the extension INI, which the platform looks for in the Windows
// directory).
#pragma once

#include "path.h"

#include <afx.h>

#include <memory>

// The application's profile file name.
CString AppProfileFileName();

class CIniSection;

class CIniEntry {
public:
    virtual BOOL IsModified() const = 0;
    virtual BOOL Read() = 0;
    virtual BOOL Write() = 0;

    // Reads when read-now is set and section and key are both known.
    BOOL ReadIfReady();
    // Puts the application's profile file into an empty file field.
    void UseDefaultFile();

    const CString& GetSection() const { return m_strSection; }
    const CString& GetKey() const { return m_strKey; }
    const CPath& GetFile() const { return m_file; }
    void SetFile(LPCTSTR lpszFile) { m_file = lpszFile; }

    // Library-wide: whether destroyed entries write changed values back. It
    // is off when the program starts and the setup never turns it on.
    static BOOL s_bWriteBack;

protected:
    CIniEntry(LPCTSTR lpszSection, LPCTSTR lpszKey, BOOL bAutoWrite, BOOL bReadNow);
    // Entries are never destroyed through the base.
    ~CIniEntry() = default;

    BOOL m_bAutoWrite;
    BOOL m_bReadNow;
    CString m_strSection;
    CString m_strKey;
    CPath m_file;

    friend class CIniSection;
};

class CIniValue : public CIniEntry {
public:
    CIniValue(LPCTSTR lpszDefault, LPCTSTR lpszSection, LPCTSTR lpszKey, BOOL bAutoWrite, BOOL bReadNow);
    ~CIniValue();

    BOOL IsModified() const override;
    // Reads the key with the current value as the default, into 255
    // characters (a longer text is cut to 254); TRUE when the text obtained is
    // not empty, so a missing key keeps the value and answers by it.
    BOOL Read() override;
    BOOL Write() override;

    const CString& GetValue() const { return m_strValue; }

private:
    CString m_strValue;
    CString m_strValueRead;
};

class CIniSection {
public:
    explicit CIniSection(LPCTSTR lpszSection);
    ~CIniSection();
    CIniSection(const CIniSection&) = delete;
    CIniSection& operator=(const CIniSection&) = delete;

    // Reads the section's key names and gives the first to v (section, file
    // and key; the value is not read). FALSE when the section has no keys.
    BOOL GetFirstKey(CIniValue& v);
    // The next key; FALSE, with the list freed, after the last.
    BOOL GetNextKey(CIniValue& v);
    void FreeKeys();

    CPath m_file;  // the application's profile file until the caller sets another

private:
    void UseDefaultFile();
    BOOL HandOut(CIniValue& v);

    CString m_strSection;
    std::unique_ptr<char[]> m_pKeys;  // names, each ended by a zero byte, then one more
    const char* m_pNextKey = NULL;
};
