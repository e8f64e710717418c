// The resources of every loaded module, indexed by type, name and language and
// found by module handle (the base address dladdr reports for the module).
#pragma once

#include <resources/res_stream.h>

#include <windef.h>

#include <optional>
#include <span>
#include <vector>

namespace platform::resources {

// The handle of the running program, as GetModuleHandle(NULL) gives it.
HMODULE ProgramModule();

// The handles of the modules that carry resources: the program first (when it
// carries any), then the libraries in the order they were loaded. A framework
// resource chain searches them in this order.
std::vector<HMODULE> ResourceModules();

// What a failed lookup lacked.
enum class Missing { Module, Type, Name, Language };

// The entry of that type and name in one module (NULL: the program), in the
// default language order (language 0) or the one given; nullptr when absent,
// with the reason in *why when asked. The entry lives as long as its module
// stays loaded.
const ResEntry* FindEntry(HMODULE module, const ResId& type, const ResId& name, WORD language = 0,
                          Missing* why = nullptr);

// The bytes of a resource, MAKEINTRESOURCE-aware; empty when there is none.
std::optional<std::span<const BYTE>> FindResourceData(HMODULE module, LPCSTR type, LPCSTR name);

// Whether entry belongs to that module's index (a check of an HRSRC).
bool OwnsEntry(HMODULE module, const ResEntry* entry);

// The names of one type in a module, ids first in ascending order, then names.
std::vector<ResId> ResourceNames(HMODULE module, const ResId& type);

// Reads a string of a string table (blocks of 16, block id = id / 16 + 1), in
// UTF-16; empty when the string is missing or empty.
std::u16string FindString(HMODULE module, UINT id);

}  // namespace platform::resources
