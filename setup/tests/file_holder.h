// Another process of the machine with a file open, until it is let go: the
// test program setup_hold_file, started directly and waited for, so that it
// never outlives the test.
#pragma once

#include <filesystem>
#include <string>

namespace engine_testing {

class Holder {
public:
    // Starts the holder on the machine's file and waits until it has the
    // file open (it writes the marker then).
    Holder(const std::string& windowsPath, const std::filesystem::path& marker);
    ~Holder() { Release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool Holding() const { return std::filesystem::exists(marker_); }
    // Lets the file go and waits until the holder has ended.
    void Release();

private:
    std::filesystem::path marker_;
    int pid_ = 0;
};

}  // namespace engine_testing
