// The C run-time functions whose Windows behaviour the system relies on.
//
// How system code calls them: the functions with the run-time's own
// underscore names (_splitpath, _strnicmp, _mbschr, ...) are declared here
// under those names, since the host's C library has none of them. Four names
// the host's C library does have, with other rules: rand (the unseeded
// Windows generator), atoi and atol (32-bit results), and time (the kernel's
// clock, virtual under automation). This header declares them as tw_crt_rand,
// tw_crt_atoi, tw_crt_atol and tw_crt_time and defines function-like macros
// rand(), atoi(), atol() and time() that call them; std::rand() and friends reach them too. It includes the standard
// headers that mention these names first, so that those are never rewritten.
// Code that needs the host's own functions includes this header not at all.
#pragma once

#include <windef.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// The Windows C run-time's generator: state * 214013 + 2531011, giving
// bits 16..30 of the state; the state starts at 1 in every thread, so an
// unseeded program always draws 41, 18467, 6334, 26500, 19169, ...
#define RAND_MAX_WINDOWS 0x7FFF
int tw_crt_rand();
// Leading blanks, a sign, decimal digits up to the first other character;
// 0 without digits; a result beyond 32 bits is held at INT_MAX or INT_MIN.
int tw_crt_atoi(const char* text);
long tw_crt_atol(const char* text);
// Seconds since 1970-01-01 UTC by the kernel's clock.
time_t tw_crt_time(time_t* out);

namespace std {
using ::tw_crt_atoi;
using ::tw_crt_atol;
using ::tw_crt_rand;
using ::tw_crt_time;
}  // namespace std

#define rand() tw_crt_rand()
#define atoi(text) tw_crt_atoi(text)
#define atol(text) tw_crt_atol(text)
#define time(out) tw_crt_time(out)

// Paths, with the run-time's part limits (parts are cut to fit) and the
// machine's code page (a trail byte 0x5C is not a separator).
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// A full path in buffer (allocated with malloc when buffer is NULL); NULL
// when it does not fit in maxLength.
char* _fullpath(char* buffer, const char* relPath, size_t maxLength);
// Changes the current directory, and the current drive with it.
int _chdir(const char* dirName);
// 0 when made; else -1 with errno EEXIST (something of that name is there),
// ENOENT (the path does not lead to a directory) or EACCES.
int _mkdir(const char* dirName);

// Multi-byte strings in the machine's code page.
unsigned char* _mbschr(const unsigned char* text, unsigned int c);
unsigned char* _mbsinc(const unsigned char* current);
int _mbsicmp(const unsigned char* a, const unsigned char* b);
