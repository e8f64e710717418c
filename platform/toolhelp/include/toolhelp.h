// The Windows 3.1 task model and ToolHelp's task notifications.
//
// The 16-bit programs of one Windows 3.1 session share one address space, so
// the layer runs them as tasks of one process: each task is a thread with its
// own message queue, and one session lock lets only one task run at a time.
// The lock passes only where Windows 3.1 switched tasks: Yield, GetMessage
// and PeekMessage on an empty queue (so every modal loop), and the end of a
// task. A thread that calls into this layer becomes a task.
//
// LoadModule and WinExec run a module built for the session (a shared object
// with an extern "C" WinMain) as a task; a program of the machine that is not
// one runs as a process of its own, and still appears here as a task that
// starts and ends with its exit code.
#pragma once

#include <windef.h>

// ---- Tasks (KERNEL)
HTASK GetCurrentTask();
// Lets every other task that is ready run once before the caller goes on.
void Yield();
// Counts the running tasks of an instance (0 once they have all ended).
int GetModuleUsage(HINSTANCE instance);

// The parameter block of LoadModule: the command line is a counted string
// (length byte first), the show block {2, show command}.
typedef struct tagLOADPARMS {
    WORD segEnv;  // 0: the parent's environment
    LPSTR lpszCmdLine;
    UINT* lpShow;
    UINT* lpReserved;
} LOADPARMS;
// The new task's instance handle (above 32), or an error code of 32 or less.
HINSTANCE LoadModule(LPCSTR moduleName, LPVOID parameterBlock);

// The entry of a module built for the session.
typedef int (*WINMAINPROC)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

// ---- Notifications (TOOLHELP)
#define NFY_UNKNOWN 0
#define NFY_LOADSEG 1
#define NFY_FREESEG 2
#define NFY_STARTDLL 3
#define NFY_STARTTASK 4  // data 0; raised in the starting task
#define NFY_EXITTASK 5   // exit code in the low word of the data; raised in the ending task
#define NF_NORMAL 0
#define NF_TASKSWITCH 1
#define NF_RIP 2
// A callback that returns nonzero has handled the notification: it goes no further.
typedef BOOL (*LPFNNOTIFYCALLBACK)(WORD id, DWORD data);
// One registration per task (null: the calling task).
BOOL NotifyRegister(HTASK task, LPFNNOTIFYCALLBACK callback, WORD flags);
BOOL NotifyUnRegister(HTASK task);
