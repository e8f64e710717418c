// A fresh machine in its own temporary folder, made current for the test
// (and for the processes it starts), removed afterwards.
#pragma once

#include <machine/machine.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace platform::machine::testing {

class TempMachine {
public:
    explicit TempMachine(const MachineOptions& options = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-machine-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        Machine::Create(dir_, options);
        Machine::Use(dir_);
        ::setenv("TIDEWICK_MACHINE", dir_.c_str(), 1);
    }
    ~TempMachine() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    Machine& machine() const { return Machine::Current(); }
    std::filesystem::path c() const { return dir_ / "drive_c"; }

    // Puts "LETTER=..." lines into machine.ini's drive table, each in place of
    // the line of its letter, and loads the table again.
    void SetDrives(const std::string& lines) const {
        std::filesystem::path ini = dir_ / "machine.ini";
        std::ifstream in(ini, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        in.close();
        std::string text = all.str();
        std::istringstream each(lines);
        std::string line;
        while (std::getline(each, line)) {
            if (line.empty()) continue;
            std::string key = "\r\n" + line.substr(0, 2);
            if (size_t at = text.find(key); at != std::string::npos)
                text.erase(at + 2, text.find("\r\n", at + 2) - at);
            size_t drives = text.find("[drives]\r\n") + 10;
            text.insert(drives, line + "\r\n");
        }
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
        Machine::Use(dir_);
    }

private:
    std::filesystem::path dir_;
};

// The whole of a host file, or "" when it cannot be read.
inline std::string ReadHostFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace platform::machine::testing
