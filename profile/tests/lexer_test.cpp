#include "profile_lexer.h"
#include "profile_testing.h"

namespace {

using LexerTest = ProfileTest;

// The parser's special characters, the line feed twice as it names them.
const CString kSpecials("[]\t\n\v\f\r \n=;#\"", 13);

// Every token of a file as KIND:TEXT (specials below 0x20 as \xHH), up to the end of the file.
std::string Tokens(const std::string& windowsPath) {
    CProfileLexer lexer(windowsPath.c_str(), kSpecials);
    std::string out;
    CItoken token;
    for (int guard = 0; guard < 1000; ++guard) {
        lexer.GetNextToken(token);
        if (token.GetType() == CItoken::kEndOfFile) return out + "eof";
        out += token.GetType() == CItoken::kWord ? "w:" : "s:";
        const CString text = token.GetText();
        for (char c : text.str()) {
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                out += hex;
            } else {
                out += c;
            }
        }
        out += " ";
    }
    return out + "no end";
}

TEST_F(LexerTest, CutsLinesIntoWordsAndSingleSpecials) {
    const struct {
        std::string text;
        std::string tokens;
    } cases[] = {
        {"", "eof"},
        {"key=value\n", "w:key s:= w:value s:\\x0A eof"},
        {"[Setup Options]\n", "s:[ w:Setup s:  w:Options s:] s:\\x0A eof"},
        {"last", "w:last eof"},
        {"a==b", "w:a s:= s:= w:b eof"},
        {"a  b", "w:a s:  s:  w:b eof"},
        {"a\tb\n\nc", "w:a s:\\x09 w:b s:\\x0A s:\\x0A w:c eof"},
        // Text mode: CR LF arrives as one line feed, a lone CR is a token of its own.
        {"a\r\nb\rc\r\n", "w:a s:\\x0A w:b s:\\x0D w:c s:\\x0A eof"},
        // A zero byte is special although it is in no list.
        {std::string("a\0b\n", 4), "w:a s:\\x00 w:b s:\\x0A eof"},
        // Ctrl-Z ends a text file.
        {"a=b\n\x1A" "c=d\n", "w:a s:= w:b s:\\x0A eof"},
        {"\"q;#\"", "s:\" w:q s:; s:# s:\" eof"},
        {"x\v\fy", "w:x s:\\x0B s:\\x0C w:y eof"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(Write("t.ini", c.text)), c.tokens) << c.text;
}

TEST_F(LexerTest, TokensCarryTheirWholeLineAndItsNumber) {
    CProfileLexer lexer(Write("t.ini", "\n\nkey = v\r\nend").c_str(), kSpecials);
    CItoken token;
    std::vector<std::pair<int, std::string>> seen;
    for (lexer.GetNextToken(token); token.GetType() != CItoken::kEndOfFile; lexer.GetNextToken(token))
        if (token.GetType() == CItoken::kWord) seen.emplace_back(token.GetLineNumber(), token.GetLine().str());
    const std::vector<std::pair<int, std::string>> expected = {{3, "key = v\n"}, {3, "key = v\n"}, {4, "end"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(LexerTest, AFileThatCannotBeOpenedIsEmpty) {
    CProfileLexer lexer("C:\\missing.ini", kSpecials);
    EXPECT_FALSE(lexer.IsOpen());
    CItoken token;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lexer.GetNextToken(token));
        EXPECT_EQ(token.GetType(), CItoken::kEndOfFile);
    }
}

}  // namespace
