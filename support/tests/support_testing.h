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
    ~MachineTest() override;

    // Writes a host file of the machine (drive C) with that text.
    void WriteFile(const std::string& relative, const std::string& text) const;
    // Appends a line to the machine's drive table and reloads it.
    void AddDrive(const std::string& line) const;
    std::filesystem::path C() const { return machine_->c(); }

    std::unique_ptr<platform::machine::testing::TempMachine> machine_;
    CWinAppCore app_;
};

}  // namespace support_testing
