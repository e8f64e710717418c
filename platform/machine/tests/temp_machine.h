// A fresh machine in its own temporary folder, made current for the test
// (and, through TIDEWICK_MACHINE, for the processes it starts), removed
// afterwards. The one way a test makes a machine: one made while another is
// alive takes its place until it goes, and then the other is current again.
// It also changes the drive table, writes the machine's host files and names
// the trace file of a run.
#pragma once

#include <machine/machine.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace platform::machine::testing {

class TempMachine {
public:
    explicit TempMachine(const MachineOptions& options = {}) {
        if (const char* named = std::getenv("TIDEWICK_MACHINE")) namedBefore_ = named;
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-machine-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        Machine::Create(dir_, options);
        Machine::Use(dir_);
        ::setenv("TIDEWICK_MACHINE", dir_.c_str(), 1);
        Alive().push_back(this);
    }
    ~TempMachine() {
        std::vector<TempMachine*>& alive = Alive();
        const bool current = !alive.empty() && alive.back() == this;
        alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
        if (current && !alive.empty()) {
            Machine::Use(alive.back()->dir_);
            ::setenv("TIDEWICK_MACHINE", alive.back()->dir_.c_str(), 1);
        } else if (current && namedBefore_) {
            ::setenv("TIDEWICK_MACHINE", namedBefore_->c_str(), 1);
        } else if (current) {
            ::unsetenv("TIDEWICK_MACHINE");
        }
        // The trace goes with its machine, unless a later one named its own.
        const char* trace = std::getenv("TIDEWICK_TRACE");
        if (!trace_.empty() && trace != nullptr && trace == trace_.string()) ::unsetenv("TIDEWICK_TRACE");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    Machine& machine() const { return Machine::Current(); }
    std::filesystem::path c() const { return dir_ / "drive_c"; }

    // A host file of the machine with those bytes, its folders made: path is
    // relative to the machine's folder ("drive_c/...") or a path below it.
    void WriteFile(const std::filesystem::path& path, const std::string& bytes) const {
        const std::filesystem::path file = dir_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Names trace.txt in the machine's folder in TIDEWICK_TRACE, for this
    // process and the programs it starts, until the machine goes; its path.
    std::filesystem::path TraceToFile() {
        trace_ = dir_ / "trace.txt";
        ::setenv("TIDEWICK_TRACE", trace_.c_str(), 1);
        return trace_;
    }

    // Puts "LETTER=..." lines into machine.ini's drive table, each in place of
    // the line of its letter, and loads the table again.
    void SetDrives(const std::string& lines) const {
        EditIni([&](std::string& text) {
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
        });
    }

    // machine.ini's text changed by edit, written back and loaded again.
    void EditIni(const std::function<void(std::string&)>& edit) const {
        std::filesystem::path ini = dir_ / "machine.ini";
        std::string text;
        {
            std::ifstream in(ini, std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        edit(text);
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
        Machine::Use(dir_);
    }

private:
    // The machines alive, the current one last.
    static std::vector<TempMachine*>& Alive() {
        static std::vector<TempMachine*> alive;
        return alive;
    }

    std::filesystem::path dir_;
    std::optional<std::string> namedBefore_;
    std::filesystem::path trace_;
};

// The whole of a host file, or "" when it cannot be read.
inline std::string ReadHostFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace platform::machine::testing
