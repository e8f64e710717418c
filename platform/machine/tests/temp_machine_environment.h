// One fresh machine for every test of a program, made before the first test
// and removed after the last; a test's own TempMachine takes its place while
// it lives.
#pragma once

#include "temp_machine.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform::machine::testing {

class TempMachineEnvironment : public ::testing::Environment {
public:
    explicit TempMachineEnvironment(const MachineOptions& options = {}) : options_(options) {}
    void SetUp() override { machine_.emplace(options_); }
    void TearDown() override { machine_.reset(); }

private:
    MachineOptions options_;
    std::optional<TempMachine> machine_;
};

}  // namespace platform::machine::testing
