// The program entry of a framework program: the program defines its one
// application object; this runs it as the framework's WinMain would.
#include <afxwin.h>

#include <string>

int main(int argc, char** argv)
{
    // The command line as Windows hands it over: the words after the program
    // name, a word that holds a blank in quotes.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (!commandLine.empty()) commandLine += ' ';
        if (word.empty() || word.find(' ') != std::string::npos) {
            commandLine += '"' + word + '"';
        } else {
            commandLine += word;
        }
    }
    return AfxWinMain(::GetModuleHandle(NULL), NULL, commandLine.data(), SW_SHOWNORMAL);
}
