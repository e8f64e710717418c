// tools/mkmedia DIR: the sample distribution media in DIR/SETUP, laid out as
// the product ships: the setup program, its install profile and settings
// script, the licence text, one plain file and setup archives (-lh5- and
// stored members, one archive over two volumes with a member across the cut)
// holding the deliverables built so far, sample files drawn here and the
// stand-ins of the product's outside programs. The archives are written by
// tools/mfarc, the setup's own archive writer. When the 16-bit setup is
// built, the same folder also carries it for Windows 3.1: SETUP16.EXE with
// its install profile and settings files, the run-and-wait library with its
// private task, the sharing test library and the setup programs of Video for
// Windows (VFW11) and Win32s (WIN32S\DISK1).
#include "command_line.h"
#include "media_content.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const tools::CommandLine kCommandLine(
    "mkmedia", {"DIR"}, "Writes the sample distribution media into DIR/SETUP (which must not exist or be empty).\n");

using ToolError = tools::Failure;

// The folder of this program: the build's bin folder, with the deliverables.
fs::path BinDir()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw ToolError{"cannot find its own program"};
    return self.parent_path();
}

void Copy(const fs::path& from, const fs::path& to)
{
    if (!fs::exists(from)) throw ToolError{from.string() + " is not built"};
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void WriteHost(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw ToolError{"cannot write " + path.string()};
}

// Runs a program with an argument vector (no shell, so no name can change
// what runs); its standard output is dropped.
void Run(const std::vector<std::string>& args)
{
    pid_t pid = ::fork();
    if (pid < 0) throw ToolError{"cannot start " + args[0]};
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (std::FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw ToolError{args[0] + " " + args[1] + " " + args[2] + " failed"};
}

int Make(const std::vector<std::string>& args)
{
    std::string dir;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") return kCommandLine.Help();
        if ((!arg.empty() && arg[0] == '-') || !dir.empty()) return kCommandLine.BadUsage("bad argument " + arg);
        dir = arg;
    }
    if (dir.empty()) return kCommandLine.BadUsage("DIR missing");
    fs::path setup = fs::path(dir) / "SETUP";
    fs::path staging = fs::path(dir) / ".mkmedia";
    try {
        std::error_code ec;
        if (fs::exists(setup, ec) && !fs::is_empty(setup, ec)) throw ToolError{setup.string() + " is not empty"};
        fs::create_directories(setup);
        fs::remove_all(staging, ec);
        fs::create_directories(staging);

        fs::path bin = BinDir();
        // The setup program itself, under its name on the media.
        if (!fs::exists(bin / "install")) throw ToolError{"the setup program is not built (" + (bin / "install").string() + ")"};
        fs::copy_file(bin / "install", setup / "install.exe", fs::copy_options::overwrite_existing);
        media::Media content = media::Describe(bin, TW_MEDIA_STANDINS);
        for (const media::Archive& archive : content.archives) {
            std::vector<std::string> args = {(bin / "tw-mfarc").string(), "create", (setup / archive.name).string()};
            if (archive.volumeSize != 0) {
                args.push_back("--volume-size");
                args.push_back(std::to_string(archive.volumeSize));
            }
            for (const media::Member& member : archive.members) {
                fs::path file = staging / member.name;
                if (member.source.empty()) WriteHost(file, member.bytes);
                else fs::copy_file(member.source, file, fs::copy_options::overwrite_existing);
                args.insert(args.end(), {"--method", member.lh5 ? "lh5" : "stored", "--dest",
                                         std::to_string(member.destination), file.string()});
            }
            Run(args);
        }
        for (const media::PlainFile& file : content.plainFiles) {
            if (file.source.empty()) WriteHost(setup / file.name, file.bytes);
            else fs::copy_file(file.source, setup / file.name, fs::copy_options::overwrite_existing);
        }
        WriteHost(setup / "install.ini", media::InstallProfile(content));
        WriteHost(setup / "qm_setup.ini", media::SettingsScript());
        WriteHost(setup / "agree.txt", media::LicenceText());
        if (fs::exists(bin / "setup16")) {
            Copy(bin / "setup16", setup / "SETUP16.EXE");
            Copy(bin / "waitlib.dll", setup / "WAITLIB.DLL");
            Copy(bin / "waittask", setup / "WAITTASK.MOD");
            fs::path standins16 = TW_MEDIA_STANDINS16;
            Copy(standins16 / "media" / "setupvfw.exe", setup / "VFW11" / "SETUPVFW.EXE");
            Copy(standins16 / "msvideo.dll", setup / "VFW11" / "MSVIDEO.DLL");
            Copy(standins16 / "media" / "setup32s.exe", setup / "WIN32S" / "DISK1" / "SETUP32S.EXE");
            Copy(standins16 / "w32sys.dll", setup / "WIN32S" / "DISK1" / "W32SYS.DLL");
            Copy(standins16 / "iniupd.dll", setup / "WIN32S" / "DISK1" / "INIUPD.DLL");
            WriteHost(setup / "setup16.ini", media::InstallProfile16(content));
            for (const media::SettingsFile& file : media::SettingsFiles16()) WriteHost(setup / file.name, file.text);
        }
        fs::remove_all(staging);
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove_all(staging, ec);
        return kCommandLine.Fail(e.what());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return kCommandLine.Run(argc, argv, Make);
}
