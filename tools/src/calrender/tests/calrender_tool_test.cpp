// tw-calrender run as people run it, in a fresh machine; its PNG and PDF
// output read back by ImageMagick's identify and poppler.
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using platform::machine::testing::TempMachine;

namespace {

struct Outcome {
    int code;
    std::string output;  // standard output and error
};

Outcome Shell(const std::string& command) {
    Outcome r{-1, {}};
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Tool() { return std::string(TW_BIN_DIR) + "/tw-calrender"; }

class Calrender : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = machine_.dir() / "out";
        fs::create_directories(out_);
        events_ = machine_.dir() / "events.txt";
        std::ofstream f(events_);
        f << "2027-01-04 09:00-10:30 Team meeting\n"
             "2027-03-08..2027-03-12 !frame Spring conference\n"
             "2027-07-04 !shade Independence Day\n";
    }
    std::string Year(const std::string& extra) {
        return Tool() + " --type 0 --from 2027-01-01 --to 2027-12-31 --events " + events_.string() + " " + extra;
    }
    TempMachine machine_;
    fs::path out_, events_;
};

}  // namespace

TEST_F(Calrender, AYearPageWithEventsGoesToPngAndPdf) {
    Outcome png = Shell(Year("--out " + (out_ / "year").string()));
    ASSERT_EQ(png.code, 0) << png.output;
    ASSERT_TRUE(fs::exists(out_ / "year-1.png"));
    Outcome size = Shell("identify -format '%w %h' " + (out_ / "year-1.png").string());
    EXPECT_EQ(size.output, "1100 850");

    Outcome pdf = Shell(Year("--pdf --out " + (out_ / "year").string()));
    ASSERT_EQ(pdf.code, 0) << pdf.output;
    Outcome info = Shell("pdfinfo " + (out_ / "year.pdf").string());
    EXPECT_NE(info.output.find("Pages:           1"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("792 x 612"), std::string::npos) << info.output;  // Letter landscape
    Outcome text = Shell("pdftotext " + (out_ / "year.pdf").string() + " -");
    for (const char* shown : {"2027", "January 2027", "December 2027", "Team meeting", "Spring conference"}) {
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown;
    }
}

TEST_F(Calrender, AllFormsGiveOneFileOrPagePerForm) {
    {
        std::ofstream f(events_);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; day += 2) {
                char line[80];
                std::snprintf(line, sizeof line, "2027-%02d-%02d 09:00-10:00 Meeting %d\n", month, day, day);
                f << line << line;
            }
        }
    }
    Outcome png = Shell(Year("--all-forms --out " + (out_ / "many").string()));
    ASSERT_EQ(png.code, 0) << png.output;
    int forms = 0;
    while (fs::exists(out_ / ("many-" + std::to_string(forms + 1) + ".png"))) ++forms;
    EXPECT_GT(forms, 1);
    Outcome pdf = Shell(Year("--all-forms --pdf --out " + (out_ / "many").string()));
    ASSERT_EQ(pdf.code, 0) << pdf.output;
    Outcome info = Shell("pdfinfo " + (out_ / "many.pdf").string());
    EXPECT_NE(info.output.find("Pages:           " + std::to_string(forms)), std::string::npos) << info.output;

    // One form asked for: that file only.
    Outcome one = Shell(Year("--form 2 --out " + (out_ / "two").string()));
    ASSERT_EQ(one.code, 0) << one.output;
    EXPECT_TRUE(fs::exists(out_ / "two-2.png"));
    EXPECT_FALSE(fs::exists(out_ / "two-1.png"));
}

TEST_F(Calrender, FailuresSayWhatAndExitAsToolsDo) {
    struct Case {
        std::string args;
        int code;
        const char* message;
    } cases[] = {
        {"--type 2 --from 2027-01-01 --to 2027-01-31 --out x", 1,
         "calrender: Unimplemented or missing calendar layout."},
        {"--type 11 --from 2027-01-01 --to 2027-01-31 --out x", 2, "calrender: bad layout type: 11"},
        {"--type 0 --from 2027-02-30 --to 2027-12-31 --out x", 2, "calrender: bad date: 2027-02-30"},
        {"--type 0 --from 2027-01-01 --out x", 2, "usage:"},
        {"--type 0 --from 2027-01-01 --to 2027-12-31 --form 2 --all-forms --out x", 2, "exclude each other"},
        {"--type 0 --from 2027-01-01 --to 2027-12-31 --events /nonexistent --out x", 1, "cannot read /nonexistent"},
        {"--type 0 --from 2027-01-01 --to 2027-12-31 --form 3 --out x", 1, "calrender: no form 3: the page has 1 form"},
        {"--type 0 --from 2027-01-01 --to 2027-12-31 --form 3 --pdf --out x", 1, "no form 3"},
    };
    for (const Case& c : cases) {
        Outcome r = Shell("cd " + out_.string() + " && " + Tool() + " " + c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    Outcome help = Shell(Tool() + " --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.output.rfind("usage:", 0), 0u);
}
