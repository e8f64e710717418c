#include "support_testing.h"

#include <fstream>
#include <sstream>

namespace support_testing {

MachineTest::MachineTest(UINT codePage) {
    platform::machine::MachineOptions options;
    options.codePage = codePage;
    machine_ = std::make_unique<platform::machine::testing::TempMachine>(options);
    app_.InitAppCore(::GetModuleHandle(NULL));
}

MachineTest::~MachineTest() { AfxSetResourceHandle(NULL); }

void MachineTest::WriteFile(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = C() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void MachineTest::AddDrive(const std::string& line) const {
    const std::filesystem::path ini = machine_->dir() / "machine.ini";
    std::string text = platform::machine::testing::ReadHostFile(ini);
    const size_t at = text.find("[environment]");
    text.insert(at == std::string::npos ? text.size() : at, line + "\r\n\r\n");
    std::ofstream(ini, std::ios::binary) << text;
    platform::machine::Machine::Use(machine_->dir());
}

}  // namespace support_testing
