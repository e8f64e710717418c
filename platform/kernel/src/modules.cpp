// Modules: the program and the libraries it loads. A library is a Linux
// shared object stored under its Windows name in the machine; its HMODULE is
// the base address the dynamic loader mapped it at.
#include "modules.h"

#include "share_modes.h"
#include "win_path.h"

#include <winbase.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <mutex>

namespace fs = std::filesystem;
using namespace platform::kernel;
namespace machine = platform::machine;

namespace {

struct Module {
    void* dl = nullptr;
    std::string windows;  // full Windows path it was loaded from
    fs::path host;
    int refs = 0;
    int imageFd = -1;
};

struct Modules {
    std::mutex mutex;
    std::map<HMODULE, Module> loaded;
};

Modules& TheModules() {
    static Modules* m = new Modules();
    return *m;
}

// The lowest address of an object's loaded segments: what dladdr reports as
// dli_fbase for any of its symbols.
struct BaseQuery {
    const char* name;  // nullptr: the program
    uintptr_t base = 0;
    std::string found;
};

uintptr_t BaseOf(const dl_phdr_info* info) {
    uintptr_t low = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_LOAD) low = std::min<uintptr_t>(low, info->dlpi_phdr[i].p_vaddr);
    }
    return info->dlpi_addr + (low == UINTPTR_MAX ? 0 : low);
}

HMODULE ProgramHandle() {
    static HMODULE program = [] {
        uintptr_t base = 0;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                *static_cast<uintptr_t*>(data) = BaseOf(info);
                return 1;  // the first object is the program
            },
            &base);
        return reinterpret_cast<HMODULE>(base);
    }();
    return program;
}

HMODULE HandleOf(void* dl) {
    link_map* map = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    Dl_info info{};
    if (!dladdr(map->l_ld, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

// A symbol the module itself defines, not one of a library it links.
void* OwnSymbol(void* dl, HMODULE handle, const char* name) {
    void* sym = dlsym(dl, name);
    Dl_info info{};
    if (!sym || !dladdr(sym, &info) || info.dli_fbase != handle) return nullptr;
    return sym;
}

void Unload(Modules& ms, std::map<HMODULE, Module>::iterator it) {
    dlclose(it->second.dl);
    if (it->second.imageFd >= 0) ::close(it->second.imageFd);
    ms.loaded.erase(it);
}

bool NameEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string HostExecutable() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// A Windows file name with ".DLL" when it has no extension; a trailing dot
// means "no extension", as LoadLibrary reads it.
std::string WithDllExtension(std::string name) {
    size_t slash = name.find_last_of("\\/:");
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".DLL";
    if (dot == name.size() - 1) name.pop_back();
    return name;
}

std::optional<std::string> FindLibrary(const std::string& name) {
    if (name.find_first_of("\\/:") != std::string::npos) return FullPath(name);
    DWORD n;
    char found[MAX_PATH + 1];
    n = SearchPath(nullptr, name.c_str(), nullptr, sizeof found, found, nullptr);
    if (n == 0 || n >= sizeof found) return std::nullopt;
    return std::string(found);
}

// Locks the program's own file as Windows holds a running image, when the
// program runs in a machine named by its starter.
struct ProgramImage {
    ProgramImage() {
        const char* machine = std::getenv("TIDEWICK_MACHINE");
        if (!machine || !*machine) return;
        std::string exe = HostExecutable();
        if (!exe.empty()) HoldImage(exe.c_str());
    }
} programImage;

}  // namespace

namespace platform::kernel {

int HoldImage(const char* hostPath) {
    int fd = ::open(hostPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ShareRequest r;
    r.read = true;
    r.shareRead = true;
    r.shareWrite = false;
    r.shareRemove = false;
    try {
        AcquireShare(fd, r);
    } catch (const std::exception&) {
    }
    return fd;
}

const std::string& StartupProgram();

// The program's Windows path: TIDEWICK_PROGRAM when its starter set it
// (CreateProcess does, and so may a script that runs a program of the build
// tree as if it were installed), else the machine path of the executable when
// it lies in a drive, else C:\NAME.EXE.
std::string ProgramPath() {
    static const std::string path = [] {
        if (!StartupProgram().empty()) return StartupProgram();
        std::string exe = HostExecutable();
        try {
            if (auto win = TheMachine().ToWindows(exe)) return *win;
        } catch (const std::exception&) {
        }
        std::string name = fs::path(exe).filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name.find('.') == std::string::npos) name += ".EXE";
        return "C:\\" + name;
    }();
    return path;
}

}  // namespace platform::kernel

HMODULE GetModuleHandle(LPCSTR moduleName) {
    if (!moduleName) return ProgramHandle();
    std::string wanted = WithDllExtension(moduleName);
    std::string_view wantedName = FileNamePart(wanted);
    bool qualified = wanted.find_first_of("\\/:") != std::string::npos;
    std::string program = ProgramPath();
    if (NameEquals(qualified ? std::string_view(program) : FileNamePart(program), qualified ? wanted : wantedName) ||
        NameEquals(FileNamePart(program), std::string(wantedName.substr(0, wantedName.rfind('.'))) + ".EXE")) {
        return ProgramHandle();
    }
    std::optional<std::string> full = qualified ? FullPath(wanted) : std::nullopt;
    Modules& ms = TheModules();
    std::lock_guard<std::mutex> lock(ms.mutex);
    for (auto& [handle, module] : ms.loaded) {
        if (qualified ? full && NameEquals(module.windows, *full) : NameEquals(FileNamePart(module.windows), wantedName)) {
            return handle;
        }
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size) {
    std::string path;
    if (!module || module == ProgramHandle()) {
        path = ProgramPath();
    } else {
        Modules& ms = TheModules();
        std::lock_guard<std::mutex> lock(ms.mutex);
        auto it = ms.loaded.find(module);
        if (it != ms.loaded.end()) path = it->second.windows;
    }
    if (path.empty()) {
        // A library linked to the program rather than loaded: its machine
        // path when it lies in the machine, else a name in the System directory.
        Dl_info info{};
        if (!dladdr(module, &info) || info.dli_fbase != module || !info.dli_fname) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        try {
            auto win = TheMachine().ToWindows(info.dli_fname);
            path = win ? *win : TheMachine().SystemDirectory() + "\\" + fs::path(info.dli_fname).filename().string();
        } catch (const std::exception&) {
            path = fs::path(info.dli_fname).filename().string();
        }
    }
    if (size == 0 || !fileName) return 0;
    size_t n = std::min<size_t>(path.size(), size - 1);
    std::memcpy(fileName, path.data(), n);
    fileName[n] = '\0';
    if (n < path.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<DWORD>(n);
}

HMODULE LoadLibraryEx(LPCSTR libFileName, HANDLE, DWORD) {
    if (!libFileName || !*libFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::optional<std::string> windows;
    std::optional<HostFile> file;
    try {
        windows = FindLibrary(WithDllExtension(libFileName));
        if (windows) file = Resolve(windows->c_str());
    } catch (const std::exception&) {
    }
    std::error_code ec;
    if (!windows || !file || !fs::is_regular_file(file->host, ec)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Modules& ms = TheModules();
    std::unique_lock<std::mutex> lock(ms.mutex);
    for (auto& [handle, module] : ms.loaded) {
        if (fs::equivalent(module.host, file->host, ec)) {
            ++module.refs;
            return handle;
        }
    }
    void* dl = dlopen(file->host.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    HMODULE handle = HandleOf(dl);
    if (!handle) {
        dlclose(dl);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    Module& m = ms.loaded[handle];
    if (m.refs > 0) {
        // The loader found it under another name (a second copy of the same file).
        dlclose(dl);
        ++m.refs;
        return handle;
    }
    std::string shown = *windows;
    if (auto win = TheMachine().ToWindows(file->host)) shown = *win;
    m = Module{dl, shown, file->host, 1, HoldImage(file->host.c_str())};
    // A 16-bit library's initialisation runs on its first load, with the
    // library already known by name (it may start a task that looks for it).
    auto init = reinterpret_cast<LIBMAINPROC>(OwnSymbol(dl, handle, "LibMain"));
    if (!init) return handle;
    lock.unlock();
    if (init(reinterpret_cast<HINSTANCE>(handle), 0, 0, const_cast<LPSTR>(""))) return handle;
    lock.lock();
    auto it = ms.loaded.find(handle);
    if (it != ms.loaded.end() && --it->second.refs == 0) Unload(ms, it);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
}

HMODULE LoadLibrary(LPCSTR libFileName) { return LoadLibraryEx(libFileName, nullptr, 0); }

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!procName) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* dl = nullptr;
    bool own = false;
    if (!module || module == ProgramHandle()) {
        dl = dlopen(nullptr, RTLD_NOW);
        own = true;
    } else {
        Modules& ms = TheModules();
        std::lock_guard<std::mutex> lock(ms.mutex);
        auto it = ms.loaded.find(module);
        if (it != ms.loaded.end()) dl = it->second.dl;
    }
    if (!dl) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* sym = nullptr;
    if (IS_INTRESOURCE(procName)) {
        auto ordinal = static_cast<WORD>(reinterpret_cast<uintptr_t>(procName));
        auto* table = static_cast<const TW_EXPORT_ORDINAL*>(dlsym(dl, "tw_export_ordinals"));
        for (; table && table->name && !sym; ++table) {
            if (table->ordinal == ordinal) sym = dlsym(dl, table->name);
        }
    } else {
        sym = dlsym(dl, procName);
        if (!sym) {
            std::string upper = procName;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            sym = dlsym(dl, upper.c_str());
        }
    }
    if (own) dlclose(dl);
    if (!sym) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(sym);
}

BOOL FreeLibrary(HMODULE module) {
    Modules& ms = TheModules();
    std::unique_lock<std::mutex> lock(ms.mutex);
    auto it = ms.loaded.find(module);
    if (it == ms.loaded.end()) return FailWith(ERROR_INVALID_HANDLE);
    if (--it->second.refs > 0) return TRUE;
    // A 16-bit library's exit procedure runs when its last user frees it.
    if (auto exit = reinterpret_cast<WEPPROC>(OwnSymbol(it->second.dl, module, "WEP"))) {
        lock.unlock();
        exit(WEP_FREE_DLL);
        lock.lock();
        it = ms.loaded.find(module);
        if (it == ms.loaded.end() || it->second.refs > 0) return TRUE;
    }
    Unload(ms, it);
    return TRUE;
}
