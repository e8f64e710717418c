// A fresh Windows machine in its own temporary folder, current while the object
// lives; the machine current before comes back afterwards. Tests of text in the
// machine's code page make one, so that no machine of the host is read.
#pragma once

#include <machine/machine.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace platform::resources::testing {

class ScopedMachine {
public:
    explicit ScopedMachine(UINT codePage = 1252) : outer_(Innermost())
    {
        Innermost() = this;
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tw-machine-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        machine::MachineOptions options;
        options.codePage = codePage;
        machine::Machine::Create(dir_, options);
        machine::Machine::Use(dir_);
    }
    ~ScopedMachine()
    {
        Innermost() = outer_;
        if (outer_) machine::Machine::Use(outer_->dir_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScopedMachine(const ScopedMachine&) = delete;
    ScopedMachine& operator=(const ScopedMachine&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

private:
    // The machine made last and still alive, whose place the next one takes.
    static ScopedMachine*& Innermost()
    {
        static ScopedMachine* innermost = nullptr;
        return innermost;
    }

    std::filesystem::path dir_;
    ScopedMachine* outer_;
};

// One 1252 machine for every test of a program.
class MachineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { machine_.emplace(); }
    void TearDown() override { machine_.reset(); }

private:
    std::optional<ScopedMachine> machine_;
};

}  // namespace platform::resources::testing
