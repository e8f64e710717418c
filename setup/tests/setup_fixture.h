// A fresh machine and a fresh setup application for each test, the virtual
// clock, and the trace of the run in a file of the test's own.
#pragma once

#include <setup_app.h>
#include <user/automation.h>
#include <wizard_page.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <functional>
#include <memory>
#include <string>

#include "temp_machine.h"

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The application with this command line, prepared up to its first page.
    CSetupApp& Start(const char* commandLine, platform::machine::WindowsVersion version =
                                                  platform::machine::WindowsVersion::Win95);
    // Runs the message loop under the script; the trace lines of the run.
    // `first` runs once the script drives the program, before the loop.
    std::string RunWith(const std::string& script, const std::function<void()>& first = nullptr);
    std::string Trace() const;
    // The page lines of a trace: creates and destroys of dialogs, messages, journal lines.
    static std::string PageLines(const std::string& trace);
    // Ends the application without running its loop.
    void Discard();
    // A new application object of the build under test.
    virtual std::unique_ptr<CSetupApp> MakeApp() { return std::make_unique<CSetupApp>(); }

    std::unique_ptr<platform::machine::testing::TempMachine> machine_;
    std::unique_ptr<CSetupApp> app_;
    std::string commandLine_;
    std::string tracePath_;
};
