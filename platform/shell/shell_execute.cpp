// ShellExecute: programs through WinExec (so that a task layer may run them
// as tasks), documents through their type's registered command.
#include <shellapi.h>

#include <machine/machine.h>
#include <winbase.h>
#include <winreg.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

HINSTANCE Result(UINT code) { return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(code)); }

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The extension with its dot ("" when there is none).
std::string ExtensionOf(const std::string& file)
{
    size_t slash = file.find_last_of("\\/:");
    size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return file.substr(dot);
}

bool IsProgram(const std::string& extension)
{
    static const std::array<const char*, 4> programs{".EXE", ".COM", ".BAT", ".PIF"};
    std::string ext = Upper(extension);
    return std::any_of(programs.begin(), programs.end(), [&](const char* p) { return ext == p; });
}

// HKEY_CLASSES_ROOT\.ext names a class whose shell\VERB\command opens it.
std::string AssociatedCommand(const std::string& extension, const std::string& verb)
{
    if (extension.empty())
        return "";
    char value[MAX_PATH * 2];
    LONG size = sizeof value;
    if (RegQueryValue(HKEY_CLASSES_ROOT, extension.c_str(), value, &size) != ERROR_SUCCESS || !*value)
        return "";
    std::string key = std::string(value) + "\\shell\\" + verb + "\\command";
    size = sizeof value;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS)
        return "";
    return value;
}

// The directory part of a path exists (or there is none).
bool DirectoryExists(const std::string& file)
{
    size_t slash = file.find_last_of("\\/");
    if (slash == std::string::npos)
        return true;
    std::string dir = file.substr(0, slash == 2 && file[1] == ':' ? 3 : slash);
    DWORD attributes = GetFileAttributes(dir.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Runs with the default directory set, as the started program sees it.
class DirectoryScope {
public:
    explicit DirectoryScope(LPCSTR directory)
    {
        if (!directory || !*directory)
            return;
        GetCurrentDirectory(sizeof saved_, saved_);
        ok_ = SetCurrentDirectory(directory);
        changed_ = ok_;
    }
    ~DirectoryScope()
    {
        if (changed_)
            SetCurrentDirectory(saved_);
    }
    bool ok() const { return ok_; }

private:
    char saved_[MAX_PATH + 1] = "";
    bool ok_ = true;
    bool changed_ = false;
};

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCmd)
{
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    DirectoryScope scope(directory);
    if (!scope.ok())
        return Result(SE_ERR_PNF);
    std::string name = file;
    std::string verb = operation && *operation ? operation : "open";
    std::string extension = ExtensionOf(name);
    if (extension.empty() || IsProgram(extension)) {
        if (Upper(verb) != "OPEN")
            return Result(SE_ERR_NOASSOC);
        if (!DirectoryExists(name))
            return Result(SE_ERR_PNF);
        std::string line = name;
        if (parameters && *parameters)
            line += std::string(" ") + parameters;
        return Result(WinExec(line.c_str(), static_cast<UINT>(showCmd)));
    }
    if (!DirectoryExists(name))
        return Result(SE_ERR_PNF);
    char full[MAX_PATH + 1];
    DWORD n = GetFullPathName(name.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full || GetFileAttributes(full) == INVALID_FILE_ATTRIBUTES)
        return Result(SE_ERR_FNF);
    std::string command = AssociatedCommand(extension, verb);
    if (command.empty())
        return Result(SE_ERR_NOASSOC);
    size_t at = command.find("%1");
    if (at != std::string::npos)
        command.replace(at, 2, full);
    else
        command += std::string(" ") + full;
    platform::machine::Machine::Current().Journal("ShellExecute " + verb + " " + command);
    return Result(33);  // above 32: opened, though no task of ours was started
}
