// The settings-script parser over any bytes: the input is the script, parsed
// in a machine of its own; includes of the script itself, of a second file
// holding the same bytes, and of missing files all come to an end.
#include "profile_parser.h"
#include "profile_tree.h"
#include "temp_machine.h"

#include <cstdint>
#include <fstream>

namespace {

// One machine for the whole run, removed at exit.
platform::machine::testing::TempMachine& Machine() {
    static platform::machine::testing::TempMachine machine;
    return machine;
}

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = Machine().c();
    Write(dir / "qm_setup.ini", data, size);
    Write(dir / "other.ini", data, size);
    CProfileDoc doc("C:\\qm_setup.ini");
    doc.Parse();
    return 0;
}
