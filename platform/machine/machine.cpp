#include "machine/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace platform::machine {

struct Machine::State {
    fs::path root;
    WindowsVersion version = WindowsVersion::Win95;
    std::unique_ptr<class CodePage> codePage = std::make_unique<class CodePage>(1252);
    std::string windir = "C:\\WINDOWS", sysdir = "C:\\WINDOWS\\SYSTEM", tempdir = "C:\\WINDOWS\\TEMP";
    int screenWidth = 800, screenHeight = 600, dpi = 96;
    std::vector<Drive> drives;
    std::vector<std::pair<std::string, std::string>> environment;
};

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

Machine*& Instance() {
    static Machine* machine = nullptr;
    return machine;
}

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
}

std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            parts.push_back(Trim(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(Trim(cur));
    return parts;
}

using Sections = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

Sections ReadIni(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MachineError("no machine at " + file.parent_path().string() + " (machine.ini missing)");
    Sections sections;
    std::string line, section;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            section = Upper(Trim(t.substr(1, t.size() - 2)));
            sections[section];
            continue;
        }
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        sections[section].emplace_back(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
    }
    return sections;
}

DWORD Number(const std::string& s) { return static_cast<DWORD>(std::strtoul(s.c_str(), nullptr, 10)); }

std::string VersionName(WindowsVersion v) {
    switch (v) {
    case WindowsVersion::Win95: return "95";
    case WindowsVersion::NT351: return "nt351";
    case WindowsVersion::NT4: return "nt4";
    case WindowsVersion::Win31: return "31";
    }
    return "95";
}

std::unique_ptr<Machine::State> Load(const fs::path& dir);

void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw MachineError("cannot write " + file.string());
}

// Appends one line with a single write, so that lines of concurrent processes
// never interleave.
void AppendLine(const fs::path& file, std::string_view line) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::string text(line);
    text.push_back('\n');
    ssize_t n = ::write(fd, text.data(), text.size());
    (void)n;
    ::close(fd);
}

}  // namespace

struct MachineAccess {
    static Machine* Make(std::unique_ptr<Machine::State> state) {
        auto* m = new Machine();
        m->state_ = state.release();
        return m;
    }
    static Machine::State& StateOf(const Machine& m) { return *m.state_; }
};

namespace {

// What MS-DOS reports of a drive of each type when the table says nothing.
void ApplyDosDefaults(Drive& d) {
    d.cdromExtension = d.type == 5;
    d.bootSectorReadable = d.type == 2 || d.type == 3 || d.type == 6;
    d.mediaDescriptor = d.type == 2 ? 0xF0 : 0xF8;
    d.fatCount = d.type == 6 ? 1 : 2;
}

void ApplyDosTag(Drive& d, const std::string& tag) {
    std::string t = Upper(tag);
    if (t == "MSCDEX") {
        d.cdromExtension = true;
    } else if (t == "NOMSCDEX") {
        d.cdromExtension = false;
    } else if (t == "BOOT=NONE") {
        d.bootSectorReadable = false;
    } else if (t.rfind("BOOT=", 0) == 0) {
        std::string figures = t.substr(5);
        size_t slash = figures.find('/');
        d.bootSectorReadable = true;
        d.mediaDescriptor = static_cast<BYTE>(std::strtoul(figures.substr(0, slash).c_str(), nullptr, 16));
        if (slash != std::string::npos) d.fatCount = static_cast<BYTE>(Number(figures.substr(slash + 1)));
    }
}

std::unique_ptr<Machine::State> Load(const fs::path& dir) {
    auto state = std::make_unique<Machine::State>();
    std::error_code ec;
    state->root = fs::absolute(dir, ec);
    Sections ini = ReadIni(state->root / "machine.ini");
    for (auto& [key, value] : ini["MACHINE"]) {
        std::string k = Upper(key);
        if (k == "VERSION") {
            auto v = Machine::ParseVersion(value);
            if (!v) throw MachineError("machine.ini: unknown version " + value);
            state->version = *v;
        } else if (k == "CODEPAGE") {
            state->codePage = std::make_unique<class CodePage>(Number(value));
        } else if (k == "WINDIR") {
            state->windir = value;
        } else if (k == "SYSDIR") {
            state->sysdir = value;
        } else if (k == "TEMPDIR") {
            state->tempdir = value;
        } else if (k == "SCREEN") {
            size_t x = value.find_first_of("xX");
            if (x != std::string::npos) {
                state->screenWidth = static_cast<int>(Number(value.substr(0, x)));
                state->screenHeight = static_cast<int>(Number(value.substr(x + 1)));
            }
        } else if (k == "DPI") {
            state->dpi = static_cast<int>(Number(value));
        }
    }
    for (auto& [key, value] : ini["DRIVES"]) {
        if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) continue;
        std::vector<std::string> f, tags;
        for (std::string& field : SplitCommas(value)) {
            bool tag = f.size() >= 5 && !field.empty() && std::isalpha(static_cast<unsigned char>(field[0]));
            (tag ? tags : f).push_back(std::move(field));
        }
        f.resize(std::max<size_t>(f.size(), 5));
        Drive d;
        d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        fs::path folder = f[0];
        d.hostRoot = folder.is_absolute() ? folder : state->root / folder;
        d.type = f[1].empty() ? 3 : Number(f[1]);
        d.label = f[2];
        d.mediaPresent = f[3] != "0";
        d.readOnly = f[4] == "1";
        if (f.size() >= 9) {
            d.sectorsPerCluster = Number(f[5]);
            d.bytesPerSector = Number(f[6]);
            d.freeFromContents = f[7] == "*";
            d.totalFromContents = f[8] == "*";
            d.freeClusters = d.freeFromContents ? 0 : Number(f[7]);
            d.totalClusters = d.totalFromContents ? 0 : Number(f[8]);
        }
        ApplyDosDefaults(d);
        for (const std::string& tag : tags) ApplyDosTag(d, tag);
        state->drives.push_back(d);
    }
    std::sort(state->drives.begin(), state->drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    state->environment = ini["ENVIRONMENT"];
    return state;
}

}  // namespace

fs::path Machine::DefaultLocation() {
    if (const char* m = std::getenv("TIDEWICK_MACHINE"); m && *m) return m;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "tidewick" / "machine";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".local" / "share" / "tidewick" / "machine";
}

Machine& Machine::Current() {
    std::lock_guard<std::mutex> lock(Lock());
    if (!Instance()) Instance() = MachineAccess::Make(Load(DefaultLocation()));
    return *Instance();
}

void Machine::Use(const fs::path& dir) {
    auto state = Load(dir);
    std::lock_guard<std::mutex> lock(Lock());
    if (!Instance()) {
        Instance() = MachineAccess::Make(std::move(state));
    } else {
        // Callers may hold references to the machine: keep the object, swap its tables.
        delete Instance()->state_;
        Instance()->state_ = state.release();
    }
}

std::optional<WindowsVersion> Machine::ParseVersion(std::string_view text) {
    std::string t = Upper(std::string(text));
    if (t == "95") return WindowsVersion::Win95;
    if (t == "NT351") return WindowsVersion::NT351;
    if (t == "NT4") return WindowsVersion::NT4;
    if (t == "31") return WindowsVersion::Win31;
    return std::nullopt;
}

namespace {

// The user's hive: on the systems with a Start Menu, the Shell Folders that
// name its Programs and StartUp folders, which are made with it. NT keeps them
// under the Windows directory too rather than in a per-user profile.
std::string UserRegistry(const fs::path& dir, WindowsVersion version) {
    std::string text = "REGEDIT4\r\n\r\n";
    if (version != WindowsVersion::Win95 && version != WindowsVersion::NT4)
        return text;
    fs::create_directories(dir / "drive_c" / "WINDOWS" / "Start Menu" / "Programs" / "StartUp");
    std::string user = version == WindowsVersion::NT4 ? "S-1-5-21-1000" : ".Default";
    text += "[HKEY_USERS\\" + user + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n";
    text += "\"Programs\"=\"C:\\\\WINDOWS\\\\Start Menu\\\\Programs\"\r\n";
    text += "\"Startup\"=\"C:\\\\WINDOWS\\\\Start Menu\\\\Programs\\\\StartUp\"\r\n\r\n";
    return text;
}

}  // namespace

namespace {

// What a Windows 3.1 installation leaves at the root and in its directory:
// DOS's start-up batch and Windows' own SYSTEM.INI, in the forms people had.
constexpr std::string_view kAutoexecBat =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "PATH C:\\WINDOWS;C:\\DOS\r\n"
    "SET TEMP=C:\\WINDOWS\\TEMP\r\n"
    "C:\\WINDOWS\\SMARTDRV.EXE\r\n";

constexpr std::string_view kSystemIni =
    "[boot]\r\n"
    "shell=progman.exe\r\n"
    "system.drv=system.drv\r\n"
    "drivers=mmsystem.dll\r\n"
    "386grabber=vga.3gr\r\n"
    "\r\n"
    "[boot.description]\r\n"
    "display.drv=VGA\r\n"
    "\r\n"
    "[386Enh]\r\n"
    "device=*vpicd\r\n"
    "device=*vtd\r\n"
    "device=*reboot\r\n"
    "device=*vdmad\r\n"
    "display=*vddvga\r\n"
    "keyboard=*vkd\r\n"
    "\r\n"
    "[drivers]\r\n"
    "timer=timer.drv\r\n";

// The keys every Windows 95 and NT installation has before any program adds
// its own (a setup's log must not take them for its own).
constexpr std::string_view kSystemRegistry =
    "REGEDIT4\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows]\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n\r\n";

// Program Manager's groups on a fresh Windows NT 3.51, in the form of the
// machine's Program Manager: its Main group and the empty Startup group.
void WriteProgramManagerGroups(const fs::path& windows) {
    WriteFile(windows / "progman.ini",
              "[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\nGroup2=C:\\WINDOWS\\STARTUP.GRP\r\n");
    struct MainItem {
        const char* name;
        const char* program;
    };
    static const MainItem kMain[] = {{"File Manager", "winfile.exe"},   {"Control Panel", "control.exe"},
                                     {"Print Manager", "printman.exe"}, {"Clipboard Viewer", "clipbrd.exe"},
                                     {"Command Prompt", "cmd.exe"},     {"Windows NT Setup", "setup.exe"}};
    std::string main = "[Group]\r\nName=Main\r\nItems=" + std::to_string(std::size(kMain)) + "\r\n";
    int n = 0;
    for (const MainItem& item : kMain) {
        std::string command = std::string("C:\\WINDOWS\\SYSTEM32\\") + item.program;
        main += "[Item" + std::to_string(++n) + "]\r\nName=" + item.name + "\r\nCommandLine=" + command +
                "\r\nIconPath=" + command + "\r\nIconIndex=0\r\nX=-1\r\nY=-1\r\nDirectory=\r\nHotKey=\r\n"
                "Minimized=0\r\n";
    }
    WriteFile(windows / "MAIN.GRP", main);
    WriteFile(windows / "STARTUP.GRP", "[Group]\r\nName=Startup\r\nItems=0\r\n");
}

}  // namespace

void Machine::Create(const fs::path& dir, const MachineOptions& options) {
    bool nt = options.version == WindowsVersion::NT351 || options.version == WindowsVersion::NT4;
    bool win31 = options.version == WindowsVersion::Win31;
    std::string sysname = nt ? "SYSTEM32" : "SYSTEM";
    fs::create_directories(dir / "floppy");
    fs::create_directories(dir / "drive_c" / "WINDOWS" / sysname);
    fs::create_directories(dir / "drive_c" / "WINDOWS" / "TEMP");
    fs::create_directories(dir / "cdrom");
    std::ostringstream ini;
    ini << "[machine]\r\n"
        << "version=" << VersionName(options.version) << "\r\n"
        << "codepage=" << options.codePage << "\r\n"
        << "windir=C:\\WINDOWS\r\n"
        << "sysdir=C:\\WINDOWS\\" << sysname << "\r\n"
        << "tempdir=C:\\WINDOWS\\TEMP\r\n"
        << "screen=800x600\r\n"
        << "dpi=96\r\n"
        << "\r\n[drives]\r\n"
        << "; letter=folder,type,label,media,readonly[,sectors/cluster,bytes/sector,free,total]\r\n"
        << "A=floppy,2,,1,0,1,512,*,2880\r\n"
        << "C=drive_c,3,TIDEWICK,1,0\r\n"
        << "D=cdrom,5,TIDEWICK40,1,1,1,2048,0,*\r\n"
        << "\r\n[environment]\r\n"
        << "PATH=C:\\WINDOWS;C:\\" << (nt ? "WINDOWS\\SYSTEM32" : win31 ? "DOS" : "WINDOWS\\COMMAND") << "\r\n"
        << "COMSPEC=C:\\" << (nt ? "WINDOWS\\SYSTEM32\\CMD.EXE" : win31 ? "COMMAND.COM" : "WINDOWS\\COMMAND.COM") << "\r\n"
        << "TEMP=C:\\WINDOWS\\TEMP\r\n"
        << "TMP=C:\\WINDOWS\\TEMP\r\n"
        << "windir=C:\\WINDOWS\r\n";
    WriteFile(dir / "machine.ini", ini.str());
    WriteFile(dir / "system.reg", win31 ? std::string_view("REGEDIT4\r\n\r\n") : kSystemRegistry);
    WriteFile(dir / "user.reg", UserRegistry(dir, options.version));
    WriteFile(dir / "journal", "");
    if (options.version == WindowsVersion::NT351) WriteProgramManagerGroups(dir / "drive_c" / "WINDOWS");
    if (win31) {
        WriteFile(dir / "drive_c" / "AUTOEXEC.BAT", kAutoexecBat);
        WriteFile(dir / "drive_c" / "WINDOWS" / "SYSTEM.INI", kSystemIni);
    }
}

const fs::path& Machine::Root() const { return state_->root; }
WindowsVersion Machine::Version() const { return state_->version; }
bool Machine::IsNT() const {
    return state_->version == WindowsVersion::NT351 || state_->version == WindowsVersion::NT4;
}
DWORD Machine::MajorVersion() const { return state_->version == WindowsVersion::NT351 || state_->version == WindowsVersion::Win31 ? 3 : 4; }
DWORD Machine::MinorVersion() const {
    switch (state_->version) {
    case WindowsVersion::NT351: return 51;
    case WindowsVersion::Win31: return 10;
    default: return 0;
    }
}
DWORD Machine::BuildNumber() const {
    switch (state_->version) {
    case WindowsVersion::Win95: return 950;
    case WindowsVersion::NT351: return 1057;
    case WindowsVersion::NT4: return 1381;
    case WindowsVersion::Win31: return 0;
    }
    return 0;
}
UINT Machine::CodePage() const { return state_->codePage->Id(); }
const class CodePage& Machine::Text() const { return *state_->codePage; }
std::string Machine::WindowsDirectory() const { return state_->windir; }
std::string Machine::SystemDirectory() const { return state_->sysdir; }
std::string Machine::TempDirectory() const { return state_->tempdir; }
int Machine::ScreenWidth() const { return state_->screenWidth; }
int Machine::ScreenHeight() const { return state_->screenHeight; }
int Machine::Dpi() const { return state_->dpi; }
const std::vector<std::pair<std::string, std::string>>& Machine::Environment() const { return state_->environment; }
const std::vector<Drive>& Machine::Drives() const { return state_->drives; }

const Drive* Machine::FindDrive(char letter) const {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const Drive& d : state_->drives) {
        if (d.letter == up) return &d;
    }
    return nullptr;
}

void Machine::SwapDisk(char letter, const fs::path& hostRoot) {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (Drive& d : state_->drives) {
        if (d.letter == up) {
            d.hostRoot = hostRoot.is_absolute() ? hostRoot : state_->root / hostRoot;
            d.mediaPresent = !hostRoot.empty();
        }
    }
}

fs::path Machine::RegistryFile(std::string_view hive) const {
    return state_->root / (std::string(hive) + ".reg");
}

fs::path Machine::PendingRenamesFile() const { return state_->root / "pending-renames"; }

void Machine::Journal(std::string_view line) {
    AppendLine(state_->root / "journal", line);
    Trace("journal " + std::string(line));
}

void Trace(std::string_view line) {
    const char* file = std::getenv("TIDEWICK_TRACE");
    if (file && *file) AppendLine(file, line);
}

}  // namespace platform::machine
