#include "profile_testing.h"
#include "setup_command.h"

#include <winbase.h>

#include <filesystem>
#include <fstream>

namespace {

class SetupCommandTest : public ProfileTest {
protected:
    void SetUp() override {
        record_ = machine_.dir() / "args.txt";
        ::setenv("PROFILE_ARGS_FILE", record_.c_str(), 1);
        std::filesystem::create_directories(machine_.c() / "TOOLS");
        std::filesystem::copy_file(TW_ARGS_RECORDER, machine_.c() / "TOOLS" / "RECORD.EXE");
        std::filesystem::copy_file(TW_ARGS_RECORDER, machine_.c() / "WINDOWS" / "ONPATH.EXE");
        ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    }
    void TearDown() override { ::unsetenv("PROFILE_ARGS_FILE"); }

    std::string Recorded() const { return platform::machine::testing::ReadHostFile(record_); }

    std::filesystem::path record_;
};

CSetupCommand* Command(CSetupCommandList& list, const std::vector<std::pair<std::string, std::string>>& keys) {
    list.AddFromSection(MakeSection(keys));
    return list.GetCommandAt(list.GetCount() - 1);
}

TEST(SetupCommand, ReadsItsKeys) {
    CSetupCommandList list;
    CProfileSection section = MakeSection({{"arg", "first"}, {"Command", "C:\\OLD.EXE"}, {"ARG", "second"},
                                           {"command", "C:\\NEW.EXE"}, {"step", "end"}, {"synchronous", "no"}});
    CProfileKey* pList = new CProfileKey("arg");
    pList->AddValue("third");
    pList->AddValue("not an argument");
    section.AddKey(pList);
    list.AddFromSection(section);
    const CSetupCommand* pCommand = list.GetCommandAt(0);
    EXPECT_EQ(pCommand->GetCommand(), "C:\\NEW.EXE");
    ASSERT_EQ(pCommand->GetArguments().GetSize(), 3);
    EXPECT_EQ(pCommand->GetArguments()[1], "second");
    EXPECT_EQ(pCommand->GetArguments()[2], "third");
    EXPECT_EQ(pCommand->GetOption(), "-99");
    EXPECT_EQ(pCommand->GetStep(), "end");
    EXPECT_FALSE(pCommand->IsSynchronous());
    EXPECT_EQ(list.GetCommandAt(1), nullptr);

    Command(list, {{"option", "1"}});
    Command(list, {{"option", "0"}});
    list.SelectByOption("1");
    EXPECT_FALSE(list.GetCommandAt(0)->IsSelected());
    EXPECT_TRUE(list.GetCommandAt(1)->IsSelected());
    EXPECT_FALSE(list.GetCommandAt(2)->IsSelected());  // "0" is no wildcard here
}

TEST_F(SetupCommandTest, RunPassesEveryArgumentAsWrittenWithoutAShell) {
    std::vector<std::pair<std::string, std::string>> keys = {
        {"Command", "C:\\TOOLS\\RECORD.EXE"}, {"arg", "record"},  {"arg", "two words"}, {"arg", "quote\"inside"},
        {"arg", "back\\slash\\"},            {"arg", "tail\\\"q"}, {"arg", "$(echo no) ; |"}, {"arg", "\t"},
        {"arg", ""}};
    std::string expected = "[record][two words][quote\"inside][back\\slash\\][tail\\\"q][$(echo no) ; |][\t][]";
    // More than the 24 arguments a fixed vector would hold.
    for (int i = 0; i < 30; ++i) {
        keys.push_back({"arg", "a" + std::to_string(i)});
        expected += "[a" + std::to_string(i) + "]";
    }
    CSetupCommandList list;
    Command(list, keys)->Run();
    EXPECT_EQ(Recorded(), expected + "\n");
}

TEST_F(SetupCommandTest, TheCommandPathIsUsedAsWrittenWithNoSearch) {
    CSetupCommandList list;
    Command(list, {{"Command", "ONPATH.EXE"}, {"arg", "onpath"}})->Run();
    Command(list, {{"Command", "TOOLS\\RECORD.EXE"}, {"arg", "relative"}})->Run();
    Command(list, {{"Command", "C:\\TOOLS\\MISSING.EXE"}, {"arg", "missing"}})->Run();
    // Only the path from the current directory named a program.
    EXPECT_EQ(Recorded(), "[relative]\n");
}

TEST_F(SetupCommandTest, RunSelectedRunsTheChosenCommandsInOrderAfterExpansion) {
    CSetupCommandList list;
    Command(list, {{"Command", "?1?\\RECORD.EXE"}, {"arg", "one"}, {"arg", "?1?"}, {"option", "2"}});
    Command(list, {{"Command", "?1?\\RECORD.EXE"}, {"arg", "skipped"}, {"option", "1"}});
    Command(list, {{"Command", "?1?\\RECORD.EXE"}, {"arg", "three"}, {"arg", "''quoted''"}, {"option", "2"}});
    CStringArray names, values;
    names.Add("?1?");
    values.Add("C:\\TOOLS");
    ExpectMessageBoxes({}, [&] { list.ExpandAll(names, values); });
    list.SelectByOption("2");
    list.RunSelected(NULL);
    EXPECT_EQ(Recorded(), "[one][C:\\TOOLS]\n[three][\"quoted\"]\n");
}

}  // namespace
