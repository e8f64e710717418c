// Holds a file of the machine open, as a running program holds its files:
// hold_file WINDOWS-PATH HOST-MARKER. The marker is written once the file is
// open; the file is let go when the marker is removed.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    HANDLE h = CreateFile(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) return 1;
    std::ofstream(argv[2]) << "ready";
    while (std::filesystem::exists(argv[2])) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    CloseHandle(h);
    return 0;
}
