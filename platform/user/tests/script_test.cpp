#include "../automation/script.h"
#include "user_fixture.h"

namespace {

using namespace platform::user::automation;

TEST(Script, StepsSplitIntoWordsWithQuotesEscapesAndComments)
{
    auto parsed = ParseScript("# a comment line\n"
                              "define NAME 1016\n"
                              "wait #102 5\n"
                              "type NAME \"a \\\"b\\\"\\\\c\\nd\"   # trailing comment\n"
                              "wait \"Tidewick 4.0 Setup\"\r\n"
                              "\n"
                              "pick 1003 #2\n");
    ASSERT_TRUE(parsed.script) << parsed.errorLine << ": " << parsed.error;
    const auto& steps = parsed.script->steps;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].args, (std::vector<std::string>{"#102", "5"}));
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"1016", "a \"b\"\\c\nd"}));
    EXPECT_EQ(steps[2].args[0], "\x01Tidewick 4.0 Setup");  // a quoted target is a caption
    EXPECT_EQ(steps[3].args, (std::vector<std::string>{"1003", "#2"}));
}

TEST(Script, MistakesAreReportedWithTheirLine)
{
    struct Case {
        const char* text;
        int line;
        const char* why;
    } cases[] = {
        {"wait #1\nfrobnicate 3\n", 2, "unknown step 'frobnicate'"},
        {"click\n", 1, "'click' takes 1 arguments"},
        {"type 5 \"open\n", 1, "unterminated quote"},
        {"click OK\n", 1, "'OK' is not a control id"},
        {"check 5 maybe\n", 1, "expected on or off"},
        {"wait #1 soon\n", 1, "'soon' is not a number of seconds"},
        {"\n\npoint 3 1\n", 3, "'point' takes 3 to 4 arguments"},
        {"snapshot a.png desk\n", 1, "snapshot takes 'screen' or 'window'"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseScript(c.text);
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_EQ(parsed.errorLine, c.line) << c.text;
        EXPECT_EQ(parsed.error, c.why) << c.text;
    }
}

TEST_F(UserTest, AScriptThatWaitsForAWindowThatNeverComesFailsWithStatus70)
{
    EXPECT_EXIT(
        {
            HWND w = MakeWindow();
            RunScript("wait \"Never\" 2\n");
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0))
                DispatchMessage(&msg);
            DestroyWindow(w);
        },
        ::testing::ExitedWithCode(70), "automation: line 1: no window Never came");
}

TEST_F(UserTest, AProgramWaitingForInputAfterTheScriptEndsFailsUnlessDetached)
{
    EXPECT_EXIT(
        {
            MakeWindow();
            RunScript("wait class:Recorder\n");
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0))
                DispatchMessage(&msg);
        },
        ::testing::ExitedWithCode(70), "line 2: the program waits for input and the script has ended\n.*class:Recorder");
}

}  // namespace
