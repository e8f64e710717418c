#include "profile_parser.h"
#include "profile_testing.h"

#include <winbase.h>

namespace {

using ParserTest = ProfileTest;

struct Files {
    std::vector<std::pair<std::string, std::string>> files;  // the first is parsed
};

struct Outcome {
    std::string tree;
    std::string errors;
};

class ParserCases : public ParserTest {
protected:
    Outcome Run(const Files& input) {
        for (const auto& [name, text] : input.files) Write(name, text);
        const std::string tree = Parse(input.files.front().first);
        return {tree, Entries(GetErrorLog())};
    }
};

TEST_F(ParserCases, TheGrammarAcceptsWhatScriptsWrite) {
    const struct {
        Files input;
        const char* tree;
    } cases[] = {
        {{{{"s.ini", "[S]\nFiles =\na.dll\n\"b c.dll\"\nNext = 1\n"}}}, "[S]\nFiles = [a.dll] [b c.dll]\nNext = [1]\n"},
        {{{{"s.ini", "[S]\nFiles =\nNext = 1\n"}}}, "[S]\nFiles =\nNext = [1]\n"},
        {{{{"s.ini", "[ Setup  Options ]\nk=v\n"}}}, "[SetupOptions]\nk = [v]\n"},
        {{{{"s.ini", "[Setup\nOptions]\nk=v\n"}}}, "[SetupOptions]\nk = [v]\n"},
        {{{{"s.ini", "[S]\nFiles = ; note\na\nb\n"}}}, "[S]\nFiles = [a] [b]\n"},
        {{{{"s.ini", "[S]\nP = \"C:\\TW\\my app\" ; where\nk = v"}}}, "[S]\nP = [C:\\TW\\my app]\nk = [v]\n"},
        {{{{"s.ini", "[S]\nk = \"multi\r\nline [=;#]\"\n"}}}, "[S]\nk = [multiline [=;#]]\n"},
        {{{{"s.ini", "[S]\nL =\n\"a\" \"b\" c\n"}}}, "[S]\nL = [a] [b] [c]\n"},
        {{{{"s.ini", "[S]\nL =\na ; one\n\n; two\nb ; three\n[T] ; four\nk=v\n"}}}, "[S]\nL = [a] [b]\n[T]\nk = [v]\n"},
        {{{{"s.ini", "[S]\nL =\nlast"}}}, "[S]\nL = [last]\n"},
        {{{{"s.ini", "[S]\nA=1\nA=2\n[S]\nA=3\n"}}}, "[S]\nA = [1]\nA = [2]\n[S]\nA = [3]\n"},
        {{{{"s.ini", "[S] ; a lone carriage return ends a comment\rk=v\n"}}}, "[S]\nk = [v]\n"},
        {{{{"s.ini", "[S]\nkey\n=\nvalue\n"}}}, "[S]\nkey = [value]\n"},
        {{{{"s.ini", "[S]\nL =\n#include \"more.ini\"\nz\n"}, {"more.ini", "x\n\"y\"\n"}}}, "[S]\nL = [x] [y] [z]\n"},
        {{{{"s.ini", "[S]\n#INCLUDE \"inc.ini\"\n"}, {"inc.ini", "k=v\n"}}}, "[S]\nk = [v]\n"},
        {{{{"s.ini", "; header\n#include \"my inc.ini\"\nk2=v2\n"}, {"my inc.ini", "[S]\nk=v\n"}}},
         "[S]\nk = [v]\nk2 = [v2]\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.input);
        EXPECT_EQ(outcome.tree, c.tree) << c.input.files.front().second;
        EXPECT_EQ(outcome.errors, "") << c.input.files.front().second;
    }
}

// The zero byte first, then the error of the state that met it, then of the word after it.
const char kNulErrors[] =
    "Internal Error - Unknown Special Character - state machine needs fixing|"
    "Line 2-> A = x\0y\n|Line 2-> A = x\0y\n|";

TEST_F(ParserCases, SyntaxErrorsAreLoggedAndParsingStartsAgainOutsideSections) {
    const struct {
        Files input;
        const char* tree;
        std::string errors;
    } cases[] = {
        // A header right after an empty section: that section and its keys are lost.
        {{{{"s.ini", "[A]\n[B]\nk=v\n"}}}, "[A]\n",
         "Line 2-> [B]\n|Line 2-> [B]\n|Line 2-> [B]\n|Line 3-> k=v\n|Line 3-> k=v\n|Line 3-> k=v\n|"},
        // An unquoted value is one word; the rest of the section goes up to the next header.
        {{{{"s.ini", "[S]\nTitle = My Program\nNext = 1\n[T]\nk=v\n"}}}, "[S]\nTitle = [My]\n[T]\nk = [v]\n",
         "Line 2-> Title = My Program\n|Line 3-> Next = 1\n|Line 3-> Next = 1\n|Line 3-> Next = 1\n|"},
        // An unterminated quote runs on to the end of the file, and its text is dropped.
        {{{{"s.ini", "[S]\nA = \"open\nB = x\n"}}}, "[S]\nA =\n", "Line 3-> B = x\n|"},
        {{{{"s.ini", std::string("[S]\nA = x\0y\n", 12)}}}, "[S]\nA = [x]\n",
         std::string(kNulErrors, sizeof kNulErrors - 1)},
        {{{{"s.ini", "[S]\nA = 1\n#include \"missing.ini\"\nB = 2\n"}}}, "[S]\nA = [1]\nB = [2]\n", ""},
        // "#" right after "=", and a directive that is not an include.
        {{{{"s.ini", "[S]\nA = #include \"x\"\n"}}}, "[S]\nA =\n",
         "Line 2-> A = #include \"x\"\n|Line 2-> A = #include \"x\"\n|Line 2-> A = #include \"x\"\n|"
         "Line 2-> A = #include \"x\"\n|Line 2-> A = #include \"x\"\n|"},
        {{{{"s.ini", "[S]\n#define \"x\"\n[T]\n"}}}, "[S]\n[T]\n",
         "Line 2-> #define \"x\"\n|Line 2-> #define \"x\"\n|Line 2-> #define \"x\"\n|Line 2-> #define \"x\"\n|"},
        // A word in a value list followed by "=" on the next line is a member, and the "=" an error.
        {{{{"s.ini", "[S]\nL =\na\n= b\n"}}}, "[S]\nL = [a]\n", "Line 4-> = b\n|Line 4-> = b\n|"},
        {{{{"s.ini", "k=v\n"}}}, "", "Line 1-> k=v\n|Line 1-> k=v\n|Line 1-> k=v\n|"},
        // An include cycle is refused at the directive that closes it; the files around it go on.
        {{{{"a.ini", "[S]\nA = 1\n#include \"b.ini\"\nC = 3\n"}, {"b.ini", "B = 2\n#include \"A.INI\"\nD = 4\n"}}},
         "[S]\nA = [1]\nB = [2]\nD = [4]\nC = [3]\n", "Line 2-> #include \"A.INI\"\n|"},
        {{{{"self.ini", "[S]\n#include \"self.ini\" ; again\nk=v\n"}}}, "[S]\nk = [v]\n",
         "Line 2-> #include \"self.ini\" ; again\n|"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.input);
        EXPECT_EQ(outcome.tree, c.tree) << c.input.files.front().second;
        EXPECT_EQ(outcome.errors, c.errors) << c.input.files.front().second;
    }
}

TEST_F(ParserTest, IncludesNestSixteenDeepAndNoDeeper) {
    Write("f0.ini", "[S]\nk0=v\n#include \"f1.ini\"\n");
    for (int i = 1; i < 20; ++i)
        Write("f" + std::to_string(i) + ".ini",
              "k" + std::to_string(i) + "=v\n#include \"f" + std::to_string(i + 1) + ".ini\"\n");
    std::string expected = "[S]\n";
    for (int i = 0; i <= kMaxIncludeDepth; ++i) expected += "k" + std::to_string(i) + " = [v]\n";
    EXPECT_EQ(Parse("f0.ini"), expected);
    EXPECT_EQ(Entries(GetErrorLog()), "Line 2-> #include \"f17.ini\"\n|");
}

TEST_F(ParserTest, ARelativeIncludeIsFoundBesideTheIncludingFile) {
    Write("SETUP\\qm_setup.ini", "[S]\n#include \"inc.ini\"\n#include \"SUB\\deeper.ini\"\n");
    Write("SETUP\\inc.ini", "from=setup\n");
    Write("SETUP\\SUB\\deeper.ini", "#include \"next.ini\"\n");
    Write("SETUP\\SUB\\next.ini", "next=sub\n");
    // What a planted file in the current directory would have added.
    Write("inc.ini", "from=planted\n");
    Write("next.ini", "next=planted\n");
    ASSERT_TRUE(SetCurrentDirectory("C:\\"));
    EXPECT_EQ(Parse("SETUP\\qm_setup.ini"), "[S]\nfrom = [setup]\nnext = [sub]\n");
}

TEST_F(ParserTest, NothingAnUnfinishedParseLeftLeaksIntoTheNextName) {
    // The 16-bit setup parses its files one after the other.
    const struct {
        const char* first;
        const char* second;
        const char* tree;
    } cases[] = {
        {"[Abc", "[X]\nk=v\n", "[X]\nk = [v]\n"},
        {"[S]\nL =\n\"abc", "[S]\nL =\n\"d\"\n", "[S]\nL = [d]\n"},
        {"[S]\nk = v ;dangling comment", "[T]\n", "[T]\n"},
        {"[S]\n#include \"half", "[T]\n", "[T]\n"},
    };
    for (const auto& c : cases) {
        Write("first.ini", c.first);
        Write("second.ini", c.second);
        Parse("first.ini");
        CProfile second("C:\\second.ini");
        ParseProfile(&second);
        EXPECT_EQ(Render(second), c.tree) << c.first;
    }
    // Within one parse too: a broken header's words do not start the next one.
    Write("s.ini", "[A [B]\n[C]\nk=v\n");
    EXPECT_EQ(Parse("s.ini"), "[C]\nk = [v]\n");
}

TEST_F(ParserTest, TheLogsTellWhatWasFoundAndGrowUntilCleared) {
    Write("s.ini", "; c\n[S]\nk = v\nL =\n\"m\"\nw\n");
    CProfileDoc doc("C:\\s.ini");
    doc.Parse();
    EXPECT_EQ(Entries(GetFoundLog()),
              "Comment\t-> c|Section Name\t->S|Found key \t->k|Found single value \t->v|Found key \t->L|"
              "Found value list member\t->m|Found value list member\t->w|");
    EXPECT_EQ(Entries(GetTraceLog()),
              "x|x|*** State change - Start -> Section via open brace|x|x|x|x|x|x|x|x|x|x|x|x|x|");
    ParseProfile(doc.GetProfile());
    EXPECT_EQ(GetFoundLog().GetSize(), 14);
    doc.Parse();
    EXPECT_EQ(GetFoundLog().GetSize(), 7);

    CProfileDoc missing("C:\\missing.ini");
    missing.Parse();
    EXPECT_EQ(Render(*missing.GetProfile()), "");
    EXPECT_EQ(GetTraceLog().GetSize() + GetFoundLog().GetSize() + GetErrorLog().GetSize(), 0);
}

}  // namespace
