#include <afx/string.h>

#include <afx/app.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using platform::afx::CharLength;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
LPCSTR Safe(LPCSTR p) { return p != NULL ? p : ""; }

// Whether the character starting at p (one or two bytes) occurs in set,
// comparing whole characters.
bool InSet(const char* p, int len, LPCSTR set) {
    for (const char* s = set; *s != '\0'; s += CharLength(s)) {
        const int slen = CharLength(s);
        if (slen == len && std::memcmp(s, p, static_cast<size_t>(len)) == 0) return true;
    }
    return false;
}

// The byte offsets at which characters start, up to the end of s.
template <typename Visit>
void ForEachChar(const std::string& s, Visit visit) {
    const char* base = s.c_str();
    for (size_t i = 0; i < s.size();) {
        const int len = CharLength(base + i);
        if (!visit(i, len)) return;
        i += static_cast<size_t>(len);
    }
}

}  // namespace

CString::CString(LPCSTR lpsz) {
    if (lpsz != NULL && IS_INTRESOURCE(lpsz)) {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    } else if (lpsz != NULL) {
        m_str = lpsz;
    }
}

CString::CString(LPCSTR lpch, int nLength) {
    if (lpch != NULL && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::CString(TCHAR ch, int nRepeat) {
    if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCSTR lpsz) {
    m_str = Safe(lpsz);
    return *this;
}

CString& CString::operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCSTR>(psz); }

CString& CString::operator=(TCHAR ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz) {
    m_str += Safe(lpsz);
    return *this;
}

CString& CString::operator+=(TCHAR ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, LPCSTR b) { CString r(a); r += b; return r; }
CString operator+(LPCSTR a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, TCHAR ch) { CString r(a); r += ch; return r; }
CString operator+(TCHAR ch, const CString& b) { CString r(ch); r += b; return r; }

int CString::Compare(LPCSTR lpsz) const { return std::strcmp(m_str.c_str(), Safe(lpsz)); }

int CString::CompareNoCase(LPCSTR lpsz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(Safe(lpsz));
    for (;;) {
        const int la = CharLength(reinterpret_cast<const char*>(a));
        const int lb = CharLength(reinterpret_cast<const char*>(b));
        unsigned ca = a[0], cb = b[0];
        if (la == 2) ca = (ca << 8) | a[1];
        else ca = static_cast<unsigned char>(FoldLower(static_cast<char>(ca)));
        if (lb == 2) cb = (cb << 8) | b[1];
        else cb = static_cast<unsigned char>(FoldLower(static_cast<char>(cb)));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
        a += la;
        b += lb;
    }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - std::max(nFirst, 0)); }

CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    const int len = GetLength();
    if (nFirst >= len) return CString();
    if (nCount > len - nFirst) nCount = len - nFirst;
    return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount >= GetLength()) return *this;
    return CString(m_str.data() + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
    size_t end = 0;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (!InSet(m_str.c_str() + i, len, Safe(lpszCharSet))) return false;
        end = i + static_cast<size_t>(len);
        return true;
    });
    return Left(static_cast<int>(end));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
    const int at = FindOneOf(lpszCharSet);
    return at < 0 ? *this : Left(at);
}

void CString::MakeUpper() {
    ForEachChar(m_str, [&](size_t i, int len) {
        if (len == 1) m_str[i] = FoldUpper(m_str[i]);
        return true;
    });
}

void CString::MakeLower() {
    ForEachChar(m_str, [&](size_t i, int len) {
        if (len == 1) m_str[i] = FoldLower(m_str[i]);
        return true;
    });
}

void CString::MakeReverse() {
    // Characters change places; the two bytes of a double-byte one keep their order.
    std::string out(m_str.size(), '\0');
    size_t end = m_str.size();
    ForEachChar(m_str, [&](size_t i, int len) {
        end -= static_cast<size_t>(len);
        m_str.copy(out.data() + end, static_cast<size_t>(len), i);
        return true;
    });
    m_str = std::move(out);
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
    int n = 0;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (len == 1 && m_str[i] == chOld) {
            m_str[i] = chNew;
            ++n;
        }
        return true;
    });
    return n;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
    const std::string from = Safe(lpszOld), to = Safe(lpszNew);
    if (from.empty()) return 0;
    int n = 0;
    std::string out;
    size_t copied = 0;
    for (int at = Find(from.c_str()); at >= 0; at = Find(from.c_str(), at + static_cast<int>(from.size()))) {
        out.append(m_str, copied, static_cast<size_t>(at) - copied);
        out += to;
        copied = static_cast<size_t>(at) + from.size();
        ++n;
    }
    if (n > 0) {
        out.append(m_str, copied, std::string::npos);
        m_str = std::move(out);
    }
    return n;
}

int CString::Remove(TCHAR ch) {
    std::string out;
    int n = 0;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (len == 1 && m_str[i] == ch) ++n;
        else out.append(m_str, i, static_cast<size_t>(len));
        return true;
    });
    m_str = std::move(out);
    return n;
}

int CString::Insert(int nIndex, TCHAR ch) { return Insert(nIndex, CString(ch)); }

int CString::Insert(int nIndex, LPCSTR psz) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), Safe(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    if (nIndex < 0) nIndex = 0;
    if (nCount > 0 && nIndex < GetLength()) m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::TrimLeft() {
    size_t start = m_str.size();
    ForEachChar(m_str, [&](size_t i, int len) {
        if (len == 1 && IsBlank(m_str[i])) return true;
        start = i;
        return false;
    });
    m_str.erase(0, start);
}

void CString::TrimLeft(TCHAR chTarget) {
    const char set[2] = {chTarget, '\0'};
    TrimLeft(set);
}

void CString::TrimLeft(LPCSTR lpszTargets) {
    m_str.erase(0, static_cast<size_t>(SpanIncluding(lpszTargets).GetLength()));
}

void CString::TrimRight() {
    // The trailing run is found walking forward, so that a trail byte is never
    // mistaken for a blank.
    size_t end = 0;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (!(len == 1 && IsBlank(m_str[i]))) end = i + static_cast<size_t>(len);
        return true;
    });
    m_str.resize(end);
}

void CString::TrimRight(TCHAR chTarget) {
    const char set[2] = {chTarget, '\0'};
    TrimRight(set);
}

void CString::TrimRight(LPCSTR lpszTargets) {
    size_t end = 0;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (!InSet(m_str.c_str() + i, len, Safe(lpszTargets))) end = i + static_cast<size_t>(len);
        return true;
    });
    m_str.resize(end);
}

int CString::Find(TCHAR ch) const { return Find(ch, 0); }

int CString::Find(TCHAR ch, int nStart) const {
    const char set[2] = {ch, '\0'};
    if (ch == '\0') return -1;
    int found = -1;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (static_cast<int>(i) >= nStart && InSet(m_str.c_str() + i, len, set)) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

int CString::Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }

int CString::Find(LPCSTR lpszSub, int nStart) const {
    const std::string sub = Safe(lpszSub);
    if (nStart < 0) nStart = 0;
    if (nStart > GetLength()) return -1;
    // A match may only start where a character starts.
    int found = -1;
    if (sub.empty()) return nStart <= GetLength() ? nStart : -1;
    ForEachChar(m_str, [&](size_t i, int) {
        if (static_cast<int>(i) >= nStart && m_str.compare(i, sub.size(), sub) == 0) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

int CString::ReverseFind(TCHAR ch) const {
    const char set[2] = {ch, '\0'};
    int found = -1;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (InSet(m_str.c_str() + i, len, set)) found = static_cast<int>(i);
        return true;
    });
    return found;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
    int found = -1;
    ForEachChar(m_str, [&](size_t i, int len) {
        if (InSet(m_str.c_str() + i, len, Safe(lpszCharSet))) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

void CString::Format(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...) {
    CString format;
    if (!format.LoadString(nFormatID)) return;
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
    // Measured first, then written into a buffer of exactly that size.
    va_list measure;
    va_copy(measure, argList);
    const int n = std::vsnprintf(nullptr, 0, Safe(lpszFormat), measure);
    va_end(measure);
    if (n < 0) {
        m_str.clear();
        return;
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), Safe(lpszFormat), argList);
    m_str.assign(buf.data(), static_cast<size_t>(n));
}

BOOL CString::LoadString(UINT nID) {
    std::string text;
    if (!platform::afx::LoadStringFromChain(nID, text)) return FALSE;
    m_str = std::move(text);
    return TRUE;
}

LPTSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
    return m_str.data();
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
