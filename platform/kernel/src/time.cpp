// System and local time, and the conversions between FILETIME, SYSTEMTIME
// and MS-DOS dates.
#include "file_time.h"

#include <winbase.h>

#include <kernel/clock.h>

#include <ctime>

using namespace platform::kernel;

namespace {

constexpr int64_t kStepsPerMs = 10000;

uint64_t NowSteps() { return static_cast<uint64_t>(kFileTimeUnixEpoch + clock::Now() * kStepsPerMs); }

}  // namespace

void GetSystemTimeAsFileTime(LPFILETIME fileTime) {
    if (fileTime) *fileTime = FromQuad(NowSteps());
}
