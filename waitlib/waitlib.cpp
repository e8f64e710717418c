// The run-and-wait library. Windows 3.1 has no call that waits for another
// task, so the library watches task starts and ends through ToolHelp, whose
// notifications need a task of their own: the library starts its private task
// (WAITTASK.MOD) as it loads, and that task registers the library's
// notification procedure and records itself through HOOK.
#include <waitlib.h>

#include "wait_list.h"

#include <shellapi.h>
#include <toolhelp.h>
#include <winbase.h>
#include <winuser.h>

#include <chrono>
#include <string>

TW_EXPORT_ORDINALS({kOrdinalSpawnAndWait, "SPAWNANDWAIT"}, {kOrdinalSpawnAndWaitIndirect, "SPAWNANDWAITINDIRECT"},
                   {kOrdinalNotifyProc, "TOOLHELPNOTIFYPROC"}, {kOrdinalHook, "HOOK"}, {kOrdinalWep, "WEP"});

namespace {

constexpr char kPrivateTaskFile[] = "WAITTASK.MOD";
// How long a call right after loading lets the private task come up.
constexpr auto kPrivateTaskGrace = std::chrono::seconds(2);

// The library's data segment, shared by all its callers.
HTASK hPrivateTask = nullptr;
HINSTANCE privateInstance = nullptr;
waitlib::WaitList waits;

using waitlib::WaitRecord;

DWORD ResultWord(HINSTANCE shellResult, WORD exitCode)
{
    return MAKELONG(exitCode, static_cast<WORD>(reinterpret_cast<UINT_PTR>(shellResult)));
}

// The first call may come before the private task has had its turn: while the
// task lives and has not recorded itself, let it run (for a bounded time).
bool PrivateTaskReady()
{
    auto deadline = std::chrono::steady_clock::now() + kPrivateTaskGrace;
    while (!hPrivateTask && GetModuleUsage(privateInstance) > 0 && std::chrono::steady_clock::now() < deadline)
        Yield();
    return hPrivateTask != nullptr;
}

// Keeps the caller's interface alive until the record's task has ended; a
// WM_QUIT gives the wait up and stays in the queue for the caller's own loop.
void Wait(WaitRecord* record, SpawnAndWaitHookProc hook)
{
    MSG msg;
    while (record->state != WaitRecord::State::Done) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                record->state = WaitRecord::State::Done;
                record->hTask = nullptr;
                return;
            }
            if (hook) {
                hook(&msg);
            } else {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
}

}  // namespace

// Starts the private task hidden, by its full path beside this library (never
// through the program search, which could find another file of that name).
extern "C" int LibMain(HINSTANCE instance, WORD, WORD, LPSTR)
{
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileName(reinterpret_cast<HMODULE>(instance), path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return FALSE;
    std::string file(path, n);
    size_t slash = file.find_last_of("\\/");
    if (slash == std::string::npos)
        return FALSE;
    file = file.substr(0, slash + 1) + kPrivateTaskFile;
    char noArguments[1] = {0};  // a counted string of length 0
    UINT show[2] = {2, SW_HIDE};
    LOADPARMS params{0, noArguments, show, nullptr};
    HINSTANCE started = LoadModule(file.c_str(), &params);
    Yield();
    if (reinterpret_cast<UINT_PTR>(started) <= 32)
        return FALSE;
    privateInstance = started;
    return TRUE;
}

extern "C" int WEP(int)
{
    if (hPrivateTask) {
        NotifyUnRegister(hPrivateTask);
        PostAppMessage(hPrivateTask, WM_QUIT, 0, 0);
        hPrivateTask = nullptr;
    }
    return 1;
}

extern "C" HTASK HOOK()
{
    hPrivateTask = GetCurrentTask();
    return hPrivateTask;
}

// Called in the context of the task concerned. It always returns 0, so the
// notification goes on to other handlers.
extern "C" BOOL TOOLHELPNOTIFYPROC(WORD id, DWORD data)
{
    if (id == NFY_STARTTASK)
        waits.TaskStarted(GetCurrentTask());
    else if (id == NFY_EXITTASK)
        waits.TaskEnded(GetCurrentTask(), LOWORD(data));
    return 0;
}

extern "C" DWORD SPAWNANDWAITINDIRECT(const SpawnAndWaitParams* params)
{
    if (!params || !PrivateTaskReady())
        return kSpawnAndWaitCannotWait;
    WaitRecord* record = waits.Add();
    if (!record)
        return kSpawnAndWaitCannotWait;
    // The start (and perhaps the end) of the new task is reported during the call.
    HINSTANCE started = ShellExecute(params->hwnd, params->lpOperation, params->lpFile, params->lpParameters,
                                     params->lpDirectory, params->nShowCmd);
    if (reinterpret_cast<UINT_PTR>(started) <= 32) {
        waits.Free(record);
        return ResultWord(started, kNoExitCode);
    }
    // No start seen: the shell gave the file to a program already running.
    if (record->state == WaitRecord::State::Pending)
        record->state = WaitRecord::State::Done;
    Wait(record, params->lpfnMsgHook);
    DWORD result = ResultWord(started, record->wExitCode);
    waits.Free(record);
    return result;
}

extern "C" DWORD SPAWNANDWAIT(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCmd)
{
    SpawnAndWaitParams params{hwnd, operation, file, parameters, directory, showCmd, nullptr};
    return SPAWNANDWAITINDIRECT(&params);
}
