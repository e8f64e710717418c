// FILETIME (100-nanosecond steps since 1601-01-01 UTC) and host times.
#pragma once

#include <windef.h>

#include <sys/stat.h>

#include <cstdint>
#include <ctime>

namespace platform::kernel {

constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;  // 1970-01-01 in FILETIME steps

inline uint64_t ToQuad(const FILETIME& ft) { return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }
inline FILETIME FromQuad(uint64_t q) { return FILETIME{DWORD(q & 0xFFFFFFFF), DWORD(q >> 32)}; }
inline FILETIME FromTimespec(const timespec& ts) {
    return FromQuad(uint64_t(kFileTimeUnixEpoch + int64_t(ts.tv_sec) * 10000000 + ts.tv_nsec / 100));
}
inline timespec ToTimespec(const FILETIME& ft) {
    int64_t steps = int64_t(ToQuad(ft)) - kFileTimeUnixEpoch;
    int64_t sec = steps / 10000000, rem = steps % 10000000;
    if (rem < 0) {
        rem += 10000000;
        --sec;
    }
    return timespec{time_t(sec), long(rem * 100)};
}

inline FILETIME FromStatx(const struct statx_timestamp& t) {
    return FromTimespec(timespec{t.tv_sec, static_cast<long>(t.tv_nsec)});
}
// Creation falls back to the last write where the host keeps no birth time.
inline FILETIME CreationOf(const struct statx& sx) {
    return FromStatx((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime);
}

}  // namespace platform::kernel
