// The program entry of a framework program: the program defines its one
// application object; this runs it as the framework's WinMain would.
#include <afxwin.h>

#include <machine/machine.h>

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "program";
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
    try {
        return AfxWinMain(::GetModuleHandle(NULL), NULL, commandLine.data(), SW_SHOWNORMAL);
    } catch (const platform::machine::MachineError& e) {
        // Without its machine a program can do nothing: it says which folder
        // it looked in and ends.
        std::cerr << program << ": " << e.what() << " (TIDEWICK_MACHINE names the machine's folder)\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 1;
    }
}
