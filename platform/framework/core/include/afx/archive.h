// CArchive: the framework's binary stream over a CFile, loading or storing.
// Numbers are little-endian, written byte by byte. A CString is its length in
// the framework's form (one byte below 0xFF; else 0xFF and a 16-bit length
// below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length) and then its bytes; a
// string stored by a Unicode program starts with 0xFF 0xFFFE, has its length
// in the same form counted in UTF-16 units, and is loaded into the code page.
// Objects are stored with their class (name and schema) the first time and as
// a reference afterwards.
#pragma once

#include <windef.h>

#include <afx/exception.h>
#include <afx/object.h>
#include <afx/string.h>

#include <map>
#include <vector>

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufPos == m_buffer.size(); }
    CFile* GetFile() const { return m_pFile; }

    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Up to nMax bytes; fewer only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort();

    // Text lines: WriteString writes the bytes as they are; ReadString reads
    // up to a line feed and drops it with a carriage return before it.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(int i);        // as a LONG
    CArchive& operator<<(UINT u);       // as a DWORD
    CArchive& operator<<(short w) { return *this << static_cast<WORD>(w); }
    CArchive& operator<<(char ch) { return *this << static_cast<BYTE>(ch); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(int& i);
    CArchive& operator>>(UINT& u);
    CArchive& operator>>(short& w);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    friend CArchive& operator<<(CArchive& ar, const CString& string);
    friend CArchive& operator>>(CArchive& ar, CString& string);
    friend CArchive& operator<<(CArchive& ar, const CObject* pOb);
    friend CArchive& operator>>(CArchive& ar, CObject*& pOb);
    friend CArchive& operator>>(CArchive& ar, const CObject*& pOb);

    // The object's class must be pClassRefRequested or derived from it.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL, DWORD* pObTag = NULL);
    void WriteClass(const CRuntimeClass* pClassRef);
    void MapObject(const CObject* pOb);

    DWORD ReadCount();
    void WriteCount(DWORD dwCount);

    CDocument* m_pDocument = NULL;
    CString m_strFileName;

private:
    // Hands the stored bytes to the file without flushing the file itself.
    void WriteBuffer();
    void NeedLoading() const;
    void NeedStoring() const;
    // Exactly n bytes, or CArchiveException endOfFile.
    void ReadExact(void* p, UINT n);
    void WriteLE(ULONGLONG value, int bytes);
    ULONGLONG ReadLE(int bytes);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;  // loading: bytes read ahead; storing: bytes not yet written
    size_t m_nBufPos = 0;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    // Objects and classes met so far, by their index in the stream (index 0 is null).
    std::map<const void*, DWORD> m_storeMap;
    std::vector<void*> m_loadArray;
    std::vector<bool> m_loadIsClass;
};
