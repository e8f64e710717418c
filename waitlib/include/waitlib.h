// The run-and-wait library: starts a program or document through the shell
// and returns when the task the shell started has ended.
#pragma once

#include <windef.h>
#include <winuser.h>

// Gets each message the wait takes from the caller's queue (its result is
// ignored); without one the library translates and dispatches them itself.
typedef void (*SpawnAndWaitHookProc)(MSG* msg);

// The parameters of SPAWNANDWAITINDIRECT, in the order the 16-bit block has them.
struct SpawnAndWaitParams {
    HWND hwnd;            // parent window of the shell's error boxes
    LPCSTR lpOperation;   // "open", "print", or null for open
    LPCSTR lpFile;        // program or document
    LPCSTR lpParameters;  // or null
    LPCSTR lpDirectory;   // the started program's default directory, or null
    INT nShowCmd;
    SpawnAndWaitHookProc lpfnMsgHook;  // or null
};

// The result word: the exit code in the low word (0xFFFF when none was
// reported), ShellExecute's result in the high word; kSpawnAndWaitCannotWait
// when the library cannot wait at all.
constexpr DWORD kSpawnAndWaitCannotWait = 0xFFFFFFFF;
constexpr WORD kNoExitCode = 0xFFFF;

extern "C" {
DWORD SPAWNANDWAIT(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCmd);
DWORD SPAWNANDWAITINDIRECT(const SpawnAndWaitParams* params);
BOOL TOOLHELPNOTIFYPROC(WORD id, DWORD data);
HTASK HOOK();
int WEP(int exitType);
}

// The library's ordinals, which the private task binds by.
constexpr WORD kOrdinalSpawnAndWait = 1;
constexpr WORD kOrdinalSpawnAndWaitIndirect = 2;
constexpr WORD kOrdinalNotifyProc = 3;
constexpr WORD kOrdinalHook = 5;
constexpr WORD kOrdinalWep = 6;
