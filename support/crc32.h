// CCrc32: the check value every setup archive member carries. It uses the
// reflected CRC-32 table of polynomial 0xEDB88320 but shifts the running
// value by 6 rather than 8 after masking, starts at the given value and has
// no final inversion, so it is not the common CRC-32.
#pragma once

#include <windef.h>

#include <cstddef>

class CCrc32 {
public:
    explicit CCrc32(DWORD initial = 0);

    void Update(const void* bytes, size_t n);
    // The check value of n bytes from 0.
    static DWORD Of(const void* bytes, size_t n);
    // Folds in n bytes whose own check value (from 0) is pieceCheck, as
    // Update would fold in the bytes themselves: the value is linear, so
    // bytes checked once can be folded into two running values.
    void Append(DWORD pieceCheck, size_t n);

    DWORD m_value;
};
