// The machine's Program Manager: answers the PROGMAN service and topic with
// the group commands of groups.h, and the request of the item "Progman" with
// the list of groups. Every transaction it receives is appended to the
// transcript DIR/progman-transcript, one line each:
//
//   connect TOPIC
//   execute TEXT -> ok|refused       (TEXT as received, up to its zero)
//   request ITEM -> ok|refused       (the group list's item as "Progman")
//   disconnect
//
// It ends on [ExitProgman(...)], or when its machine folder is gone or made
// again (a new machine in the same folder is not the one it serves).
#include "groups.h"

#include <ddeml.h>
#include <machine/machine.h>
#include <winbase.h>
#include <winuser.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

using platform::dde::progman::GroupStore;
using platform::dde::progman::ParseCommands;

namespace {

constexpr const char* kService = "PROGMAN";
constexpr const char* kListItem = "Progman";

DWORD g_instance = 0;
std::unique_ptr<GroupStore> g_store;
std::filesystem::path g_machine;

// The machine's description file as it was made: a machine made again in the
// same folder has a new one.
struct MachineIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const MachineIdentity& o) const
    {
        return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};
MachineIdentity g_identity;

bool IdentityOf(MachineIdentity& identity)
{
    struct stat st {};
    if (::stat((g_machine / "machine.ini").c_str(), &st) != 0)
        return false;
    identity = MachineIdentity{st.st_dev, st.st_ino, st.st_mtim};
    return true;
}

void Record(const std::string& line)
{
    std::string clean;
    for (unsigned char c : line) {
        if (c < 0x20) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            clean += hex;
        } else {
            clean.push_back(static_cast<char>(c));
        }
    }
    std::ofstream(g_machine / "progman-transcript", std::ios::app) << clean << "\n";
}

std::string Text(HSZ hsz)
{
    char buffer[256] = {};
    DdeQueryString(g_instance, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
        if (Text(hsz1).empty() || lstrcmpi(Text(hsz1).c_str(), kService) != 0)
            return nullptr;
        Record("connect " + Text(hsz1));
        return reinterpret_cast<HDDEDATA>(TRUE);
    case XTYP_DISCONNECT:
        Record("disconnect");
        return nullptr;
    case XTYP_EXECUTE: {
        DWORD size = 0;
        LPBYTE bytes = DdeAccessData(data, &size);
        std::string text(reinterpret_cast<const char*>(bytes), size);
        DdeUnaccessData(data);
        text = text.substr(0, text.find('\0'));
        auto commands = ParseCommands(text);
        bool ok = commands.has_value() && !commands->empty();
        if (ok)
            for (const auto& command : *commands)
                if (!(ok = g_store->Run(command)))
                    break;
        Record("execute " + text + (ok ? " -> ok" : " -> refused"));
        if (g_store->ExitAsked())
            PostQuitMessage(0);
        return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(ok ? DDE_FACK : DDE_FNOTPROCESSED));
    }
    case XTYP_REQUEST: {
        std::string item = Text(hsz2);
        if (format != CF_TEXT || lstrcmpi(item.c_str(), kListItem) != 0) {
            Record("request " + item + " -> refused");
            return nullptr;
        }
        Record(std::string("request ") + kListItem + " -> ok");
        std::string list = g_store->GroupList();
        return DdeCreateDataHandle(g_instance, reinterpret_cast<LPBYTE>(list.data()),
                                   static_cast<DWORD>(list.size() + 1), 0, hsz2, CF_TEXT, 0);
    }
    default:
        return nullptr;
    }
}

// A machine folder may be removed, or made again, under a Program Manager
// still running.
void CALLBACK CheckMachine(HWND, UINT, UINT_PTR, DWORD)
{
    MachineIdentity now;
    if (!IdentityOf(now) || !(now == g_identity))
        PostQuitMessage(0);
}

}  // namespace

int main()
{
    try {
        g_machine = platform::machine::Machine::Current().Root();
    } catch (const std::exception& e) {
        std::cerr << "progman: " << e.what() << "\n";
        return 1;
    }
    if (!IdentityOf(g_identity))
        return 1;
    char windowsDir[MAX_PATH] = {};
    GetWindowsDirectory(windowsDir, sizeof windowsDir);
    g_store = std::make_unique<GroupStore>(windowsDir);

    if (DdeInitialize(&g_instance, Callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR)
        return 1;
    HSZ service = DdeCreateStringHandle(g_instance, kService, CP_WINANSI);
    // Another Program Manager already answers: this one has nothing to do.
    if (!DdeNameService(g_instance, service, nullptr, DNS_REGISTER)) {
        DdeUninitialize(g_instance);
        return 0;
    }
    SetTimer(nullptr, 0, 1000, CheckMachine);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    DdeNameService(g_instance, nullptr, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(g_instance, service);
    DdeUninitialize(g_instance);
    return 0;
}
