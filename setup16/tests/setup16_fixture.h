// A Windows 3.1 machine for the 16-bit setup, with its media in C:\SETUP
// and the outside pieces of the media and the system put where they belong.
#pragma once

#include "setup_fixture.h"

#include <setup_app16.h>

#include <string>

class Setup16Test : public SetupTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The 16-bit setup with the source directory C:\SETUP.
    CSetupApp16& Start16(const char* extraSwitches = "");
    std::unique_ptr<CSetupApp> MakeApp() override { return std::make_unique<CSetupApp16>(); }
    std::filesystem::path C() const { return machine_->c(); }
    std::filesystem::path Source() const { return machine_->c() / "SETUP"; }
    // A stand-in of the build under a name of the machine.
    void Place(const char* standin, const std::filesystem::path& to) const;
    // The journal of the machine since it was made.
    std::string Journal() const { return platform::machine::testing::ReadHostFile(machine_->dir() / "journal"); }
};
