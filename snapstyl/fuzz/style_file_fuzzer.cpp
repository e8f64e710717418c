// Fuzz target of the style-file reader: the input is a style file registered
// as the SnapStyle "Blue"; it is loaded into a layout, then saved over.
#include "snapstyle_file.h"
#include "temp_machine.h"

#include <fstream>
#include <memory>

namespace {

struct Setting {
    platform::machine::testing::TempMachine machine;
    std::unique_ptr<CTwwinApp> app;
    Setting() {
        std::filesystem::create_directories(machine.c() / "STY");
        std::ofstream(machine.c() / "STY" / "CAL.ZNT")
            << "[SnapStyle]\nVersion=1\nNumberOfStyles=1\nStyle1=Blue\nStyleFileName1=S.ZNT\n";
        app = std::make_unique<CTwwinApp>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setting setting;
    std::ofstream(setting.machine.c() / "STY" / "S.ZNT", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CString name = "Blue", indexFile = "C:\\STY\\CAL.ZNT", ext = "ZNT", style, pic;
    TWLayout* layout = setting.app->CurrentDoc()->Layouts(LAYOUT_WEEK);
    LoadSnapStyle(LAYOUT_WEEK, name, indexFile, ext, style, pic);
    snapstyl::SaveSnapStyle(LAYOUT_WEEK, name, indexFile, ext, style, pic);
    layout->SetDefaults(LAYOUT_WEEK);
    return 0;
}
