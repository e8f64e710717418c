// How a module's generated resource source hands its .res stream to the layer.
#pragma once

#include <cstddef>

// The ELF section that holds a module's .res stream in the file, so that the
// version functions can read a program's or library's resources without
// loading it. The stream is 4-byte aligned, as its entries are.
#define TW_RESOURCE_SECTION_NAME ".tw_resources"
#define TW_RESOURCE_STREAM __attribute__((section(TW_RESOURCE_SECTION_NAME), used, aligned(4)))

namespace platform::resources {

// Registers the stream under the handle of the module that holds it (the base
// address dladdr reports for the stream) while the module is loaded.
class ModuleRegistration {
public:
    ModuleRegistration(const unsigned char* stream, size_t size);
    ~ModuleRegistration();
    ModuleRegistration(const ModuleRegistration&) = delete;
    ModuleRegistration& operator=(const ModuleRegistration&) = delete;

private:
    const unsigned char* stream_;
};

}  // namespace platform::resources
