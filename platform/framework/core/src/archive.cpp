#include <afx/archive.h>

#include <afx/file.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The tags of the framework's object stream.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;

// The framework's string lengths: a byte, then 0xFF + 16 bits, then 0xFFFF + 32 bits.
constexpr BYTE kLengthByteEscape = 0xFF;
constexpr WORD kLengthWordEscape = 0xFFFF;
constexpr WORD kUnicodeMarker = 0xFFFE;

// A class reference names the class in at most this many characters.
constexpr WORD kMaxClassNameLength = 64;

// Strings are read in pieces, so a damaged length cannot ask for gigabytes at once.
constexpr UINT kStringPiece = 0x10000;

// A string's length in any of the framework's forms; unicode tells whether the
// Unicode marker came first.
DWORD ReadStringLength(CArchive& ar, bool& unicode) {
    BYTE b = 0;
    ar >> b;
    if (b < kLengthByteEscape) return b;
    WORD w = 0;
    ar >> w;
    if (w == kUnicodeMarker) {
        unicode = true;
        ar >> b;
        if (b < kLengthByteEscape) return b;
        ar >> w;
    }
    if (w < kLengthWordEscape) return w;
    UINT dw = 0;
    ar >> dw;
    return dw;
}

}  // namespace

void CRuntimeClass::Store(CArchive& ar) const {
    const WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema = 0, nLen = 0;
    ar >> wSchema >> nLen;
    char name[kMaxClassNameLength + 1] = {};
    if (nLen >= kMaxClassNameLength || ar.Read(name, nLen) != nLen) return NULL;
    if (pwSchemaNum != NULL) *pwSchemaNum = wSchema;
    return FromName(name);
}

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* /*lpBuf*/)
    : m_pFile(pFile), m_nMode(nMode) {
    m_buffer.reserve(static_cast<size_t>(std::max(nBufSize, 128)));
    m_loadArray.push_back(NULL);
    m_loadIsClass.push_back(false);
}

CArchive::~CArchive() {
    if (m_pFile == NULL || (m_nMode & bNoFlushOnDelete) != 0) return;
    // A destructor cannot throw; a failure to write the rest is lost as the framework loses it.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

UINT CArchive::GetObjectSchema() {
    const UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);  // it can only be asked once
    return nResult;
}

void CArchive::NeedLoading() const {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::NeedStoring() const {
    if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    NeedLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufPos == m_buffer.size()) {
            m_buffer.resize(m_buffer.capacity());
            const UINT got = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            m_buffer.resize(got);
            m_nBufPos = 0;
            if (got == 0) break;
        }
        const UINT n = static_cast<UINT>(std::min<size_t>(nMax - done, m_buffer.size() - m_nBufPos));
        std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        done += n;
    }
    return done;
}

void CArchive::ReadExact(void* p, UINT n) {
    if (Read(p, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    NeedStoring();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    if (m_buffer.size() + nMax > m_buffer.capacity()) WriteBuffer();
    if (nMax >= m_buffer.capacity()) {
        m_pFile->Write(in, nMax);
        return;
    }
    m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::WriteBuffer() {
    if (!m_buffer.empty()) m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_buffer.clear();
}

void CArchive::Flush() {
    if (IsStoring()) {
        WriteBuffer();
        m_pFile->Flush();
    } else {
        // The bytes read ahead go back, so that the file stands where the archive does.
        const size_t unread = m_buffer.size() - m_nBufPos;
        if (unread > 0) m_pFile->Seek(-static_cast<LONG>(unread), CFile::current);
        m_buffer.clear();
        m_nBufPos = 0;
    }
}

void CArchive::Close() {
    if (m_pFile != NULL) Flush();
    m_pFile = NULL;
}

void CArchive::Abort() {
    m_buffer.clear();
    m_nBufPos = 0;
    m_pFile = NULL;
}

void CArchive::WriteLE(ULONGLONG value, int bytes) {
    BYTE b[8];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<BYTE>(value >> (8 * i));
    Write(b, static_cast<UINT>(bytes));
}

ULONGLONG CArchive::ReadLE(int bytes) {
    BYTE b[8];
    ReadExact(b, static_cast<UINT>(bytes));
    ULONGLONG value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[i];
    return value;
}

CArchive& CArchive::operator<<(BYTE by) { WriteLE(by, 1); return *this; }
CArchive& CArchive::operator<<(WORD w) { WriteLE(w, 2); return *this; }
CArchive& CArchive::operator<<(int i) { WriteLE(static_cast<DWORD>(i), 4); return *this; }
CArchive& CArchive::operator<<(UINT u) { WriteLE(u, 4); return *this; }
CArchive& CArchive::operator<<(float f) {
    DWORD bits;
    std::memcpy(&bits, &f, 4);
    WriteLE(bits, 4);
    return *this;
}
CArchive& CArchive::operator<<(double d) {
    ULONGLONG bits;
    std::memcpy(&bits, &d, 8);
    WriteLE(bits, 8);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by) { by = static_cast<BYTE>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(WORD& w) { w = static_cast<WORD>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(int& i) { i = static_cast<int>(static_cast<DWORD>(ReadLE(4))); return *this; }
CArchive& CArchive::operator>>(UINT& u) { u = static_cast<UINT>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(short& w) { w = static_cast<short>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(char& ch) { ch = static_cast<char>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(float& f) {
    const DWORD bits = static_cast<DWORD>(ReadLE(4));
    std::memcpy(&f, &bits, 4);
    return *this;
}
CArchive& CArchive::operator>>(double& d) {
    const ULONGLONG bits = ReadLE(8);
    std::memcpy(&d, &bits, 8);
    return *this;
}

void CArchive::WriteString(LPCTSTR lpsz) {
    if (lpsz != NULL) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
    if (lpsz == NULL || nMax == 0) return NULL;
    UINT n = 0;
    BYTE ch = 0;
    bool any = false;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') break;
        lpsz[n++] = static_cast<char>(ch);
    }
    if (n > 0 && lpsz[n - 1] == '\r') --n;
    lpsz[n] = '\0';
    return any ? lpsz : NULL;
}

BOOL CArchive::ReadString(CString& rString) {
    std::string line;
    BYTE ch = 0;
    bool any = false;
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') break;
        line += static_cast<char>(ch);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rString = CString(line.data(), static_cast<int>(line.size()));
    return any;
}

CArchive& operator<<(CArchive& ar, const CString& string) {
    const DWORD n = static_cast<DWORD>(string.GetLength());
    if (n < kLengthByteEscape) {
        ar << static_cast<BYTE>(n);
    } else if (n < kUnicodeMarker) {
        ar << kLengthByteEscape << static_cast<WORD>(n);
    } else {
        ar << kLengthByteEscape << kLengthWordEscape << static_cast<UINT>(n);
    }
    ar.Write(static_cast<LPCTSTR>(string), n);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
    bool unicode = false;
    const DWORD n = ReadStringLength(ar, unicode);
    const ULONGLONG bytes = unicode ? static_cast<ULONGLONG>(n) * 2 : n;
    std::string data;
    for (ULONGLONG done = 0; done < bytes;) {
        const UINT piece = static_cast<UINT>(std::min<ULONGLONG>(bytes - done, kStringPiece));
        const size_t at = data.size();
        data.resize(at + piece);
        ar.ReadExact(data.data() + at, piece);
        done += piece;
    }
    if (unicode) {
        std::u16string wide(n, u'\0');
        for (DWORD i = 0; i < n; ++i)
            wide[i] = static_cast<char16_t>(static_cast<BYTE>(data[2 * i]) | (static_cast<BYTE>(data[2 * i + 1]) << 8));
        data = platform::afx::WideToMultiByte(wide);
    }
    string = CString(data.data(), static_cast<int>(data.size()));
    return ar;
}

void CArchive::MapObject(const CObject* pOb) {
    if (IsStoring()) {
        if (pOb != NULL && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap.emplace(pOb, static_cast<DWORD>(m_storeMap.size() + 1));
    } else {
        m_loadArray.push_back(const_cast<CObject*>(pOb));
        m_loadIsClass.push_back(false);
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    NeedStoring();
    const auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag << static_cast<UINT>(kBigClassTag | index);
        }
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    m_storeMap.emplace(pClassRef, static_cast<DWORD>(m_storeMap.size() + 1));
}

void CArchive::WriteObject(const CObject* pOb) {
    NeedStoring();
    if (pOb == NULL) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) *this << static_cast<WORD>(index);
        else *this << kBigObjectTag << static_cast<UINT>(index);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_storeMap.size() >= kMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    m_storeMap.emplace(pOb, static_cast<DWORD>(m_storeMap.size() + 1));
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    NeedLoading();
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag;
    if (wTag == kBigObjectTag) {
        UINT big = 0;
        *this >> big;
        obTag = big;
    } else {
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    }

    if (wTag != kNewClassTag && (obTag & kBigClassTag) == 0) {
        // A reference to an object (or the null tag), not a class.
        if (pObTag == NULL) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef = NULL;
    UINT nSchema = 0;
    if (wTag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        if (pClassRef->m_wSchema != nSchema) AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        if (m_loadArray.size() >= kMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        m_loadArray.push_back(pClassRef);
        m_loadIsClass.push_back(true);
    } else {
        const DWORD index = obTag & ~kBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadIsClass[index])
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[index]);
        nSchema = pClassRef->m_wSchema;
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if (pSchema != NULL) *pSchema = nSchema;
    if (pObTag != NULL) *pObTag = 0;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == NULL) {
        if (obTag >= m_loadArray.size() || m_loadIsClass[obTag])
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag]);
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    const size_t index = m_loadArray.size();
    m_loadArray.push_back(pOb);
    m_loadIsClass.push_back(false);
    const UINT nOldSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // A half-read object is nobody's: it goes, and so does its place in the stream.
        m_loadArray[index] = NULL;
        delete pOb;
        m_nObjectSchema = nOldSchema;
        throw;
    }
    m_nObjectSchema = nOldSchema;
    return pOb;
}

DWORD CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF) return w;
    UINT dw = 0;
    *this >> dw;
    return dw;
}

void CArchive::WriteCount(DWORD dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << static_cast<UINT>(dwCount);
    }
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(NULL);
    return ar;
}
