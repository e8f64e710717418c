// Shared by the profile tests: a fresh machine per test with files written on
// its C: drive, the parsed tree in the dump's form, and message boxes that an
// automation script answers.
#pragma once

#include "profile_tree.h"
#include "temp_machine.h"

#include <afx.h>
#include <afxcoll.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class ProfileTest : public ::testing::Test {
protected:
    // Writes the bytes to C:\NAME (NAME may hold backslashes) and returns the Windows path.
    std::string Write(const std::string& name, const std::string& bytes);
    // Parses C:\NAME through CProfileDoc; the tree in the dump's form.
    std::string Parse(const std::string& name);

    platform::machine::testing::TempMachine machine_;
};

// "[Section]" lines and "key = [value] ..." lines, without escaping.
std::string Render(const CProfile& profile);
// One entry a line, each followed by "|" so that a line feed at the end of an entry shows.
std::string Entries(const CStringArray& log);
CProfileSection MakeSection(const std::vector<std::pair<std::string, std::string>>& keys);

// Runs work while an automation script expects exactly these message box
// texts, in order, and answers each with OK. A missing, extra or different
// box fails the test.
void ExpectMessageBoxes(const std::vector<std::string>& texts, const std::function<void()>& work);
