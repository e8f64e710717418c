// A fresh 1252 machine for a fuzz target's whole run, made before the first
// input (static initialisation) and removed at exit, so that text conversions
// neither read a machine of the host nor retry a missing one on every input.
#pragma once

#include <machine/machine.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::resources::fuzzing {

class FuzzMachine {
public:
    FuzzMachine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-fuzz-machine-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        dir_ = pattern;
        machine::Machine::Create(dir_);
        machine::Machine::Use(dir_);
    }
    ~FuzzMachine()
    {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

inline FuzzMachine g_fuzzMachine;

}  // namespace platform::resources::fuzzing
