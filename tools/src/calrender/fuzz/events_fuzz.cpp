// calrender's events file reader on any bytes: it reads or refuses, and every
// event it keeps has a valid range and a text.
#include "events_file.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CEventList list;
    std::string error;
    if (!calrender::ReadEvents(in, list, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    POSITION pos = list.Events.GetHeadPosition();
    while (pos) {
        TWEvent* e = list.Events.GetNext(pos);
        if (e->Text.IsEmpty() || e->LastJulian() < e->FirstJulian()) std::abort();
        if (e->IsTimed() && (e->StartMinute < 0 || e->StartMinute >= 24 * 60 || e->EndMinute < 0)) std::abort();
    }
    return 0;
}
