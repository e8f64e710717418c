// The REGEDIT4 reader on any bytes: whatever it reads must write out and read
// back as the same keys and values.
#include "regedit4.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace platform::kernel::registry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Regedit4Key> keys = ParseRegedit4(text);
    std::string out;
    for (const Regedit4Key& key : keys) {
        RegistryKey node;
        node.values = key.values;
        FormatRegedit4(node, key.name, true, out);
    }
    std::vector<Regedit4Key> again = ParseRegedit4(out);
    if (again.size() != keys.size()) std::abort();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (again[i].name != keys[i].name || again[i].values.size() != keys[i].values.size()) std::abort();
        for (size_t j = 0; j < keys[i].values.size(); ++j) {
            const RegistryValue& a = keys[i].values[j];
            const RegistryValue& b = again[i].values[j];
            if (a.name != b.name || a.type != b.type || a.data != b.data) std::abort();
        }
    }
    return 0;
}
