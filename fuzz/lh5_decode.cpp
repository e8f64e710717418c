// Fuzzes the -lh5- decoder: two bytes of unpacked size (little-endian), then
// the stored stream. Damaged streams must end in the reader's exceptions,
// never in a memory error or a hang.
#include "lh5_memory.h"

#include <afx.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    DWORD unpacked = data[0] | data[1] << 8;
    std::vector<BYTE> stored(data + 2, data + size);
    CMemoryLh5Method method(stored);
    try {
        method.Decompress(static_cast<DWORD>(stored.size()), unpacked);
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
