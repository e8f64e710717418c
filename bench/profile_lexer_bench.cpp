// The settings-script tokenizer on single long lines of the host's own text,
// gathered at run time: lines of 100 KB, 400 KB and 1.6 MB, each cut into
// the parser's tokens. The tokens are checked against a plain reference cut
// of the same line (every special character alone, every run of others one
// word, each token carrying the whole line). Reported: the median time of
// each size, and how the time grows with the line against how the line
// grows (1.0 is linear, 16 would be the square of a 16 times longer line).
#include "host_data.h"
#include "profile_lexer.h"

#include <machine/machine.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;
// The parser's special characters.
const char kSpecialChars[] = "[]\t\n\v\f\r \n=;#\"";
const CString kSpecials(kSpecialChars, 13);

// One line of host text: line ends become blanks, NULs and Ctrl-Z (which
// ends a text-mode file) become 'x'.
std::string Line(const std::vector<unsigned char>& text, size_t size)
{
    std::string line(text.begin(), text.begin() + std::min(size, text.size()));
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
        else if (c == '\0' || c == '\x1a') c = 'x';
    return line + "\n";
}

size_t ReferenceTokens(const std::string& line)
{
    size_t tokens = 0;
    bool inWord = false;
    for (char c : line) {
        bool special = std::memchr(kSpecialChars, c, 13) != nullptr;
        if (special) {
            ++tokens;
            inWord = false;
        } else if (!inWord) {
            ++tokens;
            inWord = true;
        }
    }
    return tokens;
}

// Seconds to cut the file's one line; the tokens counted and checked.
double Tokenize(LPCTSTR lpszFile, const std::string& line, size_t& tokens)
{
    auto start = std::chrono::steady_clock::now();
    CProfileLexer lexer(lpszFile, kSpecials);
    CItoken token;
    tokens = 0;
    size_t column = 0;
    for (lexer.GetNextToken(token); token.GetType() != CItoken::kEndOfFile; lexer.GetNextToken(token)) {
        ++tokens;
        CString text = token.GetText();
        if (line.compare(column, static_cast<size_t>(text.GetLength()), static_cast<LPCTSTR>(text)) != 0) {
            std::fprintf(stderr, "profile_lexer_bench: token %zu differs from the line\n", tokens);
            std::exit(1);
        }
        column += static_cast<size_t>(text.GetLength());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (column != line.size()) {
        std::fprintf(stderr, "profile_lexer_bench: the tokens cover %zu of %zu bytes\n", column, line.size());
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main()
{
    std::vector<unsigned char> text = bench::Gather(bench::HostData::Text, 1600000);
    std::printf("host data: %zu bytes of text\n", text.size());
    fs::path root = fs::temp_directory_path() / ("profile-lexer-bench-" + std::to_string(::getpid()));
    fs::path machineDir = root / "machine";
    platform::machine::Machine::Create(machineDir, {});
    platform::machine::Machine::Use(machineDir);

    std::vector<double> medians;
    std::vector<size_t> sizes = {100000, 400000, 1600000};
    for (size_t size : sizes) {
        std::string line = Line(text, size);
        std::ofstream(machineDir / "drive_c" / "LINE.INI", std::ios::binary) << line;
        std::vector<double> times;
        size_t tokens = 0;
        for (int run = 0; run < kRuns; ++run) times.push_back(Tokenize("C:\\LINE.INI", line, tokens));
        if (tokens != ReferenceTokens(line)) {
            std::fprintf(stderr, "profile_lexer_bench: %zu tokens, the reference cut gives %zu\n", tokens, ReferenceTokens(line));
            return 1;
        }
        std::sort(times.begin(), times.end());
        medians.push_back(times[kRuns / 2]);
        std::printf("line of %7zu bytes, %7zu tokens: %8.4f s  (%.4f - %.4f)\n", line.size(), tokens, times[kRuns / 2],
                    times.front(), times.back());
    }
    double growth = (medians.back() / medians.front()) / (double(sizes.back()) / double(sizes.front()));
    std::printf("time growth over line growth, 100 KB to 1.6 MB: %.2f  target <= 2 (1.0 is linear)\n", growth);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
