#include "file_holder.h"

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine_testing {

Holder::Holder(const std::string& windowsPath, const std::filesystem::path& marker) : marker_(marker)
{
    std::string program = TW_HOLD_FILE, path = windowsPath, mark = marker.string();
    char* argv[] = {program.data(), path.data(), mark.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) pid_ = pid;
    for (int i = 0; i < 500 && pid_ && !std::filesystem::exists(marker_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void Holder::Release()
{
    if (!pid_) return;
    std::filesystem::remove(marker_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
}

}  // namespace engine_testing
