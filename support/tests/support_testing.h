// What the support library's tests stand on: a fresh machine of their own
// and an application whose string table is the test program's (which carries
// the library's strings, as a setup program does).
#pragma once

#include "temp_machine.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace support_testing {

class MachineTest : public ::testing::Test {
protected:
    explicit MachineTest(UINT codePage = 1252);
    explicit MachineTest(const platform::machine::MachineOptions& options);
    ~MachineTest() override;

    // A host file of the machine with those bytes; relative to the machine's
    // folder ("drive_c/...").
    void WriteFile(const std::string& relative, const std::string& bytes) const {
        machine_->WriteFile(relative, bytes);
    }
    std::filesystem::path C() const { return machine_->c(); }

    std::unique_ptr<platform::machine::testing::TempMachine> machine_;
    CWinAppCore app_;
};

}  // namespace support_testing
