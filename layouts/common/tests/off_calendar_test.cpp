// The date test of every plug-in that this build holds, loaded as the engine
// loads it: both ends of the range belong to it, a day beyond either does not.
#include <twengine.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::machine::testing::TempMachine;

TEST(OffCalendar, EveryPlugInHoldsBothEndsOfItsRange) {
    TempMachine machine;
    CTwwinApp app;
    TWCalDoc& doc = *app.CurrentDoc();
    int tested = 0;
    for (int type = 0; type < LAYOUT_TYPES; ++type) {
        std::string file(TWEngineString(IDS_LAYOUT_FILE_FIRST + type));
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::path built = fs::path(TW_BIN_DIR) / file;
        if (!fs::exists(built)) continue;  // not part of this build
        fs::path installed = machine.c() / "WINDOWS" / "SYSTEM" / file;
        if (!fs::exists(installed)) fs::copy_file(built, installed);

        doc.SelectLayout(type);
        TWLayout& layout = *doc.Layouts(type);
        TWLayoutPlugin plugin;
        CString error;
        ASSERT_TRUE(plugin.Load(type, error)) << file;
        CCalendar& calendar = *doc.Calendar();
        struct Range {
            TWDate start, end;
        } ranges[] = {{TWDate(2027, 3, 1), TWDate(2027, 3, 7)}, {TWDate(2027, 12, 27), TWDate(2028, 2, 29)}};
        for (const Range& r : ranges) {
            layout.StartDate = r.start;
            layout.EndDate = r.end;
            EXPECT_TRUE(plugin.OffCalendar(calendar, TWDate(r.start.JulianDate() - 1))) << file;
            EXPECT_FALSE(plugin.OffCalendar(calendar, r.start)) << file;
            EXPECT_FALSE(plugin.OffCalendar(calendar, r.end)) << file;
            EXPECT_TRUE(plugin.OffCalendar(calendar, TWDate(r.end.JulianDate() + 1))) << file;
        }
        ++tested;
    }
    EXPECT_GT(tested, 0);
}
