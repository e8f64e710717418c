// Text in the machine's code page, for the kernel and the C run-time part.
#pragma once

#include <windef.h>

#include <machine/codepage.h>

namespace platform::kernel {

// The machine's code page (1252 when no machine can be read).
const machine::CodePage& MachineText();
// Upper and lower case of one single-byte character in the machine's code
// page; lead bytes and bytes without a case come back unchanged.
BYTE UpperByte(BYTE b);
BYTE LowerByte(BYTE b);

}  // namespace platform::kernel
