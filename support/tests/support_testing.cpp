#include "support_testing.h"

namespace support_testing {

MachineTest::MachineTest(UINT codePage)
    : MachineTest(platform::machine::MachineOptions{platform::machine::WindowsVersion::Win95, codePage}) {}

MachineTest::MachineTest(const platform::machine::MachineOptions& options) {
    machine_ = std::make_unique<platform::machine::testing::TempMachine>(options);
    app_.InitAppCore(::GetModuleHandle(NULL));
}

MachineTest::~MachineTest() = default;

}  // namespace support_testing
