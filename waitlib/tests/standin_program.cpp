// A program of the machine that is not built for the session: it runs for the
// milliseconds its first argument gives and exits with its second.
#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    int ms = argc > 1 ? std::atoi(argv[1]) : 0;
    int code = argc > 2 ? std::atoi(argv[2]) : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return code;
}
