// tw-calrender run as people run it, in a fresh machine; its PNG and PDF
// output read back by ImageMagick's identify and poppler.
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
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

namespace {

// The numbers of the events "E<n>" the text of a PDF shows.
std::set<int> EventNumbers(const std::string& text) {
    std::set<int> seen;
    for (size_t i = 0; i < text.size(); ++i) {
        bool starts = text[i] == 'E' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
        size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (starts && end > i + 1 && (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]))))
            seen.insert(std::stoi(text.substr(i + 1, end - i - 1)));
    }
    return seen;
}

}  // namespace

TEST_F(Calrender, EveryEventOfACrowdedDayIsPrintedOnTheFormsOrTheOverflowPages) {
    {
        std::ofstream f(events_);
        for (int i = 0; i < 100; ++i) {
            char line[80];
            int start = 8 * 60 + i * 5;
            std::snprintf(line, sizeof line, "2027-03-09 %02d:%02d-%02d:%02d E%d\n", start / 60, start % 60,
                          (start + 4) / 60, (start + 4) % 60, i + 1);
            f << line;
        }
        f << "2027-03-08..2027-03-10 E101\n";
    }
    struct Case {
        const char* args;
        size_t shown;
    } cases[] = {
        {"--type 7", 101},
        {"--type 4", 101},
        {"--type 4 --set UntimedRowMode=1", 101},
        {"--type 5", 101},
        {"--type 5 --set UntimedRowMode=0", 100},  // no row for the untimed banner
        {"--type 5 --set TwoForms=1 --set TimeIncrement=4", 101},
        {"--type 9 --set UntimedRowMode=4", 101},
    };
    for (const Case& c : cases) {
        std::string out = (out_ / "crowded").string();
        Outcome r = Shell(Tool() + " " + c.args + " --from 2027-03-07 --to 2027-03-13 --events " + events_.string() +
                          " --all-forms --overflow --pdf --out " + out);
        ASSERT_EQ(r.code, 0) << c.args << "\n" << r.output;
        std::set<int> seen = EventNumbers(Shell("pdftotext " + out + ".pdf -").output);
        EXPECT_EQ(seen.size(), c.shown) << c.args;
    }
    // In PNG the overflow pages follow the forms as files of their own.
    Outcome png = Shell(Tool() + " --type 5 --from 2027-03-07 --to 2027-03-13 --events " + events_.string() +
                        " --overflow --out " + (out_ / "crowded").string());
    ASSERT_EQ(png.code, 0) << png.output;
    EXPECT_TRUE(fs::exists(out_ / "crowded-1.png"));
    EXPECT_TRUE(fs::exists(out_ / "crowded-overflow-1.png"));
}

TEST_F(Calrender, SettingsReachTheLayoutAndBadOnesAreRefused) {
    {
        std::ofstream f(events_);
        f << "2027-01-05 Holiday\n2027-01-06 13:00-14:00 Lunch talk\n";
    }
    auto text = [&](const std::string& args) {
        std::string out = (out_ / "set").string();
        Outcome r = Shell(Tool() + " " + args + " --events " + events_.string() + " --all-forms --pdf --out " + out);
        EXPECT_EQ(r.code, 0) << args << "\n" << r.output;
        return Shell("pdftotext -layout " + out + ".pdf -").output;
    };
    std::string week = "--type 5 --from 2027-01-03 --to 2027-01-09 ";
    // The default week schedule has its untimed row; without it no untimed event shows.
    EXPECT_NE(text(week).find("Holiday"), std::string::npos);
    EXPECT_EQ(text(week + "--set UntimedRowMode=0").find("Holiday"), std::string::npos);
    EXPECT_NE(text(week + "--set TwoForms=1").find("To Do"), std::string::npos);
    std::string day = text(week + "--set 24HourClock=1 --set FirstHour=0 --set LastHour=23");
    EXPECT_NE(day.find("00"), std::string::npos);
    EXPECT_NE(day.find("23"), std::string::npos);
    EXPECT_EQ(day.find("AM"), std::string::npos);
    EXPECT_EQ(text(week + "--set 24HourClock=1 --set LastHour=12").find("17"), std::string::npos);
    EXPECT_NE(text(week + "--set ShowSmallCalendars=1").find("January 2027"), std::string::npos);
    std::string monday = text(week + "--set WeekStartDay=1");
    EXPECT_LT(monday.find("Monday"), monday.find("Sunday"));
    std::string year = "--type 0 --from 2027-01-01 --to 2027-12-31 ";
    EXPECT_NE(text(year).find("Lunch talk"), std::string::npos);
    EXPECT_EQ(text(year + "--set FullWidthMonths=1").find("Lunch talk"), std::string::npos);

    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--set Nothing=1", "bad setting: Nothing=1"},
        {"--set TimeIncrement", "bad setting: TimeIncrement"},
        {"--set TimeIncrement=5", "bad value for TimeIncrement: 5 (0 to 4)"},
        {"--set FirstHour=x", "bad value for FirstHour: x"},
        {"--set FirstHour=18 --set LastHour=9", "FirstHour 18 is after LastHour 9"},
    };
    for (const Case& c : cases) {
        Outcome r = Shell(Tool() + " " + week + c.args + " --out " + (out_ / "bad").string());
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_FALSE(fs::exists(out_ / "bad-1.png")) << c.args;
    }
}

TEST_F(Calrender, AMonthOnAWeekPageIsDrawnAWeekAtATime) {
    Outcome r = Shell(Tool() + " --type 4 --from 2027-01-01 --to 2027-01-31 --events " + events_.string() +
                      " --all-forms --pdf --out " + (out_ / "month").string());
    ASSERT_EQ(r.code, 0) << r.output;
    // Fri 1 to Sat 2, four whole weeks from Sunday, then Sunday 31.
    Outcome info = Shell("pdfinfo " + (out_ / "month.pdf").string());
    EXPECT_NE(info.output.find("Pages:           6"), std::string::npos) << info.output;
    const char* footers[] = {"2027-01-01 to 2027-01-02", "2027-01-03 to 2027-01-09", "2027-01-10 to 2027-01-16",
                             "2027-01-17 to 2027-01-23", "2027-01-24 to 2027-01-30", "2027-01-31 to 2027-01-31"};
    for (int page = 1; page <= 6; ++page) {
        std::string text = Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                                 (out_ / "month.pdf").string() + " -")
                               .output;
        EXPECT_NE(text.find(footers[page - 1]), std::string::npos) << page << "\n" << text;
    }
    // One page asked for: the week it falls on.
    Outcome one = Shell(Tool() + " --type 4 --from 2027-01-01 --to 2027-01-31 --events " + events_.string() +
                        " --form 2 --out " + (out_ / "month").string());
    ASSERT_EQ(one.code, 0) << one.output;
    EXPECT_TRUE(fs::exists(out_ / "month-2.png"));
    Outcome none = Shell(Tool() + " --type 4 --from 2027-01-01 --to 2027-01-31 --form 7 --out " + (out_ / "month").string());
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.output.find("no form 7: the page has 6 forms"), std::string::npos) << none.output;
}

TEST_F(Calrender, ARangeGivenBackwardsIsTheSameRange) {
    {
        std::ofstream f(events_);
        f << "2027-04-02..2027-04-05 Four-day fair\n";
    }
    std::string forward = (out_ / "forward").string(), backward = (out_ / "backward").string();
    ASSERT_EQ(Shell(Tool() + " --type 7 --from 2027-04-01 --to 2027-04-08 --events " + events_.string() + " --pdf --out " +
                    forward)
                  .code,
              0);
    ASSERT_EQ(Shell(Tool() + " --type 7 --from 2027-04-08 --to 2027-04-01 --events " + events_.string() + " --pdf --out " +
                    backward)
                  .code,
              0);
    std::string text = Shell("pdftotext " + backward + ".pdf -").output;
    EXPECT_NE(text.find("Apr 2 - Apr 5"), std::string::npos) << text;
    EXPECT_EQ(text, Shell("pdftotext " + forward + ".pdf -").output);
}

TEST_F(Calrender, APdfIntoAFolderThatIsNotThereFailsLikeAPngWritingNothing) {
    for (const char* pdf : {"", "--pdf "}) {
        fs::path missing = out_ / (std::string("missing") + (*pdf ? "-pdf" : "-png"));
        Outcome r = Shell(Tool() + " --type 0 --from 2027-01-01 --to 2027-12-31 " + pdf + "--out " +
                          (missing / "year").string());
        EXPECT_EQ(r.code, 1) << pdf << r.output;
        EXPECT_NE(r.output.find("calrender: cannot write " + (missing / "year").string()), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(missing)) << pdf;
    }
}
