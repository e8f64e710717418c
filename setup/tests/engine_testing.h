// What the engine's tests stand on: a fresh machine of a chosen Windows
// version with the engine's strings loaded, an engine that records the item
// errors instead of asking, files on the machine's drives, and setup
// archives laid out byte by byte.
#pragma once

#include "file_holder.h"
#include "install_engine.h"
#include "support_testing.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine_testing {

class TestEngine : public CInstallEngine {
public:
    explicit TestEngine(LPCTSTR lpszLaunchDir) { CreateCollections(lpszLaunchDir); }
    ~TestEngine() override { FreeCollections(); }
    BOOL ReportItemError(CException* e, LPCTSTR lpszOperation) override;

    std::vector<std::string> errors;  // the operation text and the short message
    bool goOn = true;
};

class EngineTest : public support_testing::MachineTest {
protected:
    explicit EngineTest(platform::machine::WindowsVersion version = platform::machine::WindowsVersion::Win95);
    ~EngineTest() override;

    // Host files of the machine, relative to its folder ("drive_c/...").
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::filesystem::path Dir() const { return machine_->dir(); }
    // Sets the host file's modification time.
    void SetTime(const std::string& relative, long seconds) const;
    // The machine's registry under the key, as tools/reg exports it.
    std::string RegExport(const std::string& key) const;

    std::unique_ptr<TestEngine> engine_;
};

// One archive member.
struct Member {
    std::string name;
    std::string data;
    unsigned destination = 0;
    unsigned time = 1000000000;
    unsigned attributes = 0x20;
};

// The volumes of a stored-method archive; each cut (an offset into the
// member data of the stream after the first header) starts a new volume,
// and a member that a cut splits is marked as continuing.
std::vector<std::string> ArchiveVolumes(const std::vector<Member>& members, const std::vector<size_t>& cuts = {});

// A PE file with a version resource of that file version, made by the mingw tools.
std::string VersionedFile(const std::string& version);

}  // namespace engine_testing

namespace engine_testing {

// Runs work while an automation script drives what it shows; a step that
// fails fails the test (and answers a message box with its default, so that
// the work ends).
void RunScripted(const std::string& script, const std::function<void()>& work);
// A text in the script's double quotes.
std::string Quoted(const std::string& text);

}  // namespace engine_testing
