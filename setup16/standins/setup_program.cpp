// A sub-system's setup program: it runs for a while, leaves a line in a log
// of the host and exits with the code it is told.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    auto setting = [](const char* name, int fallback) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::atoi(value) : fallback;
    };
    if (const char* log = std::getenv("TW_STANDIN_LOG")) {
        std::string line = argv[0];
        for (int i = 1; i < argc; ++i)
            line += std::string(" ") + argv[i];
        std::ofstream(log, std::ios::app) << line << "\n";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(setting("TW_STANDIN_MS", 0)));
    return setting("TW_STANDIN_EXIT", 0);
}
