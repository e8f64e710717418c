// A fresh machine with an index directory C:\STY and the calendar program's
// application object.
#pragma once

#include "temp_machine.h"

#include <snapstyl.h>
#include <twengine.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class SnapStyleMachine {
public:
    SnapStyleMachine() { std::filesystem::create_directories(machine_.c() / "STY"); }

    static constexpr const char* kIndex = "C:\\STY\\CAL.ZNT";
    CString indexFile = kIndex;
    CString ext = "ZNT";

    std::filesystem::path Host(const std::string& name) const { return machine_.c() / "STY" / name; }
    void WriteIndex(const std::string& text) const {
        std::ofstream(Host("CAL.ZNT"), std::ios::binary) << text;
    }
    // The keys and values of a section of a file in C:\STY.
    std::map<std::string, std::string> Section(const std::string& file, const std::string& section) const {
        std::map<std::string, std::string> keys;
        char buf[32768] = {};
        std::string path = "C:\\STY\\" + file;
        ::GetPrivateProfileSection(section.c_str(), buf, sizeof buf, path.c_str());
        for (const char* p = buf; *p; p += std::strlen(p) + 1) {
            std::string line = p;
            auto eq = line.find('=');
            keys[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
        }
        return keys;
    }

private:
    platform::machine::testing::TempMachine machine_;
};
