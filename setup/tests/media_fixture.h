// The sample media on the CD-ROM drive of a fresh machine, and the setup
// prepared from them as the opening pages leave it: the install profile
// read, the destinations resolved, the groups of a setup type selected and
// the settings script loaded. Also what a test compares before and after:
// the machine's files and its registry.
#pragma once

#include "setup_fixture.h"

#include <map>
#include <string>
#include <vector>

std::vector<std::string>& StartedPrograms();

class MediaTest : public SetupTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start with the media in D:\SETUP; nType as CSetupApp::SelectGroupsByType.
    CSetupApp& StartWithMedia(const char* commandLine, platform::machine::WindowsVersion version, int nType = 2);
    // The application read as the opening pages leave it.
    void PrepareFromMedia(CSetupApp& app, int nType);
    // The install run from page 108 on, driven by the script.
    std::string InstallWith(const std::string& script);
    // A new setup application on the same machine, prepared with this command line.
    CSetupApp& Restart(const char* commandLine);
    // The uninstaller (/U) on the same machine from its confirmation page on.
    std::string UninstallWith(const std::string& script);
    std::string UninstallWith(const char* commandLine, const std::string& script);

    std::filesystem::path Cdrom() const { return machine_->dir() / "cdrom" / "SETUP"; }
    std::string ReadC(const std::string& relative) const;
    bool ExistsC(const std::string& relative) const;

    // Every file and folder of drive C: with its bytes (folders as "<dir>").
    std::map<std::string, std::string> Tree() const;
    // The registry files of the machine.
    std::string Registry() const;

    // The command lines of the programs started while the test runs
    // (WinExec's and the scheduler's); nothing is started.
    std::vector<std::string>& started_ = StartedPrograms();
};

// The keys of registry text that differ from the text before: each key
// with its values, in REGEDIT4 form. A key without values that a fresh
// machine of the layer only lacks because nothing named it yet (a parent of
// a key there before, or one of the keys every Windows has) is no difference.
std::string RegistryDifferences(const std::string& after, const std::string& before);

// The media that tools/mkmedia writes, made once for the test program.
const std::filesystem::path& SampleMedia();
