// Test fixtures made by the real toolchain at test time: windres compiles a
// resource script, the mingw linker links it into a PE DLL with no code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

// A fresh directory under the test temporary directory, removed by the caller.
std::filesystem::path MakeTempDir();

// script -> dir/name.res
std::filesystem::path CompileRes(const std::filesystem::path& dir, const std::string& name, const std::string& script);
// script -> dir/name.dll, PE32+ (x86-64), or PE32 (i386) when pe32.
std::filesystem::path LinkDll(const std::filesystem::path& dir, const std::string& name, const std::string& script, bool pe32 = false);

std::vector<unsigned char> ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

}  // namespace fixture
