// The product's uninstaller as the media carry it: the program that the
// Program Manager item "Uninstall Tidewick 4.0" starts from the program
// directory. The setup that the installation copied there cannot remove the
// directory it runs from, so a copy of it runs from the temporary directory,
// with /U; /D names this program's directory, whose unsetup.exe the setup
// deletes at its end, with the directory once it is empty.
#include <windows.h>

#include <string>

int main()
{
    char self[MAX_PATH] = {};
    if (::GetModuleFileName(NULL, self, sizeof self) == 0) return 1;
    std::string dir = self;
    dir.erase(dir.find_last_of('\\') + 1);

    char temp[MAX_PATH] = {};
    if (::GetTempPath(sizeof temp, temp) == 0) return 1;
    std::string work = std::string(temp) + "TWUNSET\\";
    ::CreateDirectory(work.c_str(), NULL);
    std::string setup = work + "install.exe";
    if (!::CopyFile((dir + "install.exe").c_str(), setup.c_str(), FALSE)) {
        ::MessageBox(NULL, "The setup program of Tidewick 4.0 is missing from its directory.", "Uninstall Tidewick 4.0",
                     MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    // The setup's command line takes no quotes: a directory with a blank is
    // left out, and then only unsetup.exe stays behind.
    std::string dirSwitch = dir;
    if (dirSwitch.size() > 3) dirSwitch.erase(dirSwitch.size() - 1);
    std::string line = "\"" + setup + "\" /U";
    if (dirSwitch.find(' ') == std::string::npos) line += " /D:" + dirSwitch;
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcess(setup.c_str(), line.data(), NULL, NULL, FALSE, 0, NULL, work.c_str(), &si, &pi)) return 1;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return 0;
}
