// The memory figures a program asks for, from the host's, capped as programs
// of the time can hold them.
#include <winbase.h>

#include <sys/sysinfo.h>

#include <algorithm>

void GlobalMemoryStatus(LPMEMORYSTATUS status)
{
    if (status == nullptr) return;
    struct sysinfo info {};
    sysinfo(&info);
    // Programs of the time keep these figures in signed 32 bits.
    constexpr unsigned long long kCap = 0x7FFFFFFFull;
    auto bytes = [&](unsigned long long units) {
        return static_cast<DWORD>(std::min(units * info.mem_unit, kCap));
    };
    status->dwLength = sizeof(MEMORYSTATUS);
    status->dwTotalPhys = bytes(info.totalram);
    status->dwAvailPhys = bytes(info.freeram + info.bufferram);
    status->dwMemoryLoad = info.totalram == 0 ? 0 : static_cast<DWORD>(100 - (info.freeram + info.bufferram) * 100 / info.totalram);
    status->dwTotalPageFile = bytes(info.totalswap);
    status->dwAvailPageFile = bytes(info.freeswap);
    status->dwTotalVirtual = kCap;
    status->dwAvailVirtual = kCap;
}
