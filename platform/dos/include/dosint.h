// MS-DOS services, called as a Windows 3.1 program called them: a software
// interrupt with its registers. Only what the system's drive typing uses.
//
// Interrupt 2Fh, the CD-ROM extension:
//   AX=1500h  installation check: BX = number of CD-ROM drive letters (0 when
//             the extension is not loaded), CX = the first of them (A = 0)
//   AX=150Bh  drive check, CX = drive (A = 0): AX non-zero when the drive is
//             a CD-ROM drive, BX = ADADh when the extension is loaded
// Interrupt 25h, absolute disk read: AL = drive (A = 0), CX = sectors,
//   DX = first sector; the sectors land in the buffer (512 bytes each). Carry
//   set on failure, with AX the error (2 drive not ready, 8 sector not found).
#pragma once

#include <windef.h>

typedef struct tagDOSREGS {
    WORD ax;
    WORD bx;
    WORD cx;
    WORD dx;
    BOOL carry;
} DOSREGS, *LPDOSREGS;

#define DOS_SECTOR_SIZE 512

void WINAPI DosInt2Fh(LPDOSREGS regs);
void WINAPI DosInt25h(LPDOSREGS regs, LPVOID buffer, UINT bufferSize);
