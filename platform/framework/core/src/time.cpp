#include <afx/time.h>

#include <winbase.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The difference between the FILETIME epoch (1601) and 1970, in 100-ns units.
constexpr LONGLONG kFileTimeEpochOffset = 116444736000000000LL;
constexpr LONGLONG kFileTimeUnitsPerSecond = 10000000LL;

time_t LocalToTime(int year, int month, int day, int hour, int minute, int second, int nDST) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = nDST;
    return std::mktime(&t);
}

// Formats one time with strftime, conversion by conversion, so that the
// result has no length limit and unknown conversions pass through unchanged.
CString FormatTm(LPCTSTR pFormat, const struct tm& t) {
    static const char kKnown[] = "aAbBcdHIjmMpSUwWxXyYzZ";
    std::string out;
    const char* p = pFormat != NULL ? pFormat : "";
    while (*p != '\0') {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        const bool alternate = p[1] == '#';
        const char conv = alternate ? p[2] : p[1];
        if (conv == '\0' || std::strchr(kKnown, conv) == NULL) {
            out += *p++;  // the % stands; what follows is ordinary text
            continue;
        }
        const char spec[3] = {'%', conv, '\0'};
        char buf[256];
        const size_t n = std::strftime(buf, sizeof buf, spec, &t);
        std::string piece(buf, n);
        // '#' drops leading zeros of numbers, as the framework's run-time does.
        if (alternate && std::strchr("dHIjmMSUwWy", conv) != NULL) {
            const size_t first = piece.find_first_not_of('0');
            piece = first == std::string::npos ? "0" : piece.substr(first);
        }
        out += piece;
        p += alternate ? 3 : 2;
    }
    return CString(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace

CString CTimeSpan::Format(LPCTSTR pFormat) const {
    std::string out;
    char buf[32];
    for (const char* p = pFormat != NULL ? pFormat : ""; *p != '\0'; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (p[1]) {
        case '%': out += '%'; break;
        case 'D': std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(GetDays())); out += buf; break;
        case 'H': std::snprintf(buf, sizeof buf, "%02d", GetHours()); out += buf; break;
        case 'M': std::snprintf(buf, sizeof buf, "%02d", GetMinutes()); out += buf; break;
        case 'S': std::snprintf(buf, sizeof buf, "%02d", GetSeconds()); out += buf; break;
        default: out += '%'; out += p[1]; break;
        }
        ++p;
    }
    return CString(out.c_str(), static_cast<int>(out.size()));
}

CTime PASCAL CTime::GetCurrentTime() {
    // The kernel's clock, which tests may set and advance.
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return CTime(now);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(LocalToTime(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)) {}

CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : m_time(LocalToTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11,
                         (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)) {}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(LocalToTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)) {}

CTime::CTime(const FILETIME& ft, int) {
    const LONGLONG units = (static_cast<LONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    m_time = static_cast<time_t>((units - kFileTimeEpochOffset) / kFileTimeUnitsPerSecond);
}

FILETIME CTime::GetAsFileTime() const {
    const ULONGLONG units = static_cast<ULONGLONG>(static_cast<LONGLONG>(m_time) * kFileTimeUnitsPerSecond + kFileTimeEpochOffset);
    return FILETIME{static_cast<DWORD>(units & 0xFFFFFFFFu), static_cast<DWORD>(units >> 32)};
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    static thread_local struct tm shared;
    struct tm* out = ptm != NULL ? ptm : &shared;
    return gmtime_r(&m_time, out);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    static thread_local struct tm shared;
    struct tm* out = ptm != NULL ? ptm : &shared;
    return localtime_r(&m_time, out);
}

struct tm CTime::Local() const {
    struct tm t {};
    localtime_r(&m_time, &t);
    return t;
}

CString CTime::Format(LPCTSTR pFormat) const { return FormatTm(pFormat, Local()); }

CString CTime::Format(UINT nFormatID) const {
    CString format;
    if (!format.LoadString(nFormatID)) return CString();
    return Format(format);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const {
    struct tm t {};
    gmtime_r(&m_time, &t);
    return FormatTm(pFormat, t);
}
