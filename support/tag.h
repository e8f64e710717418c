// CTag: the 8 bytes that open every header of a setup archive: four tag
// characters without terminator, then the version and the header's size,
// each a little-endian u16.
#pragma once

#include <windef.h>

class CTag {
public:
    static constexpr int kSize = 8;

    void Set(const char* tag, WORD version, WORD size);
    void CopyTag(const char* tag);
    // Compares the four tag bytes only, case-sensitively.
    BOOL Equals(const CTag& other) const;
    BOOL Differs(const char* tag) const;

    void Load(const BYTE* bytes);   // from the 8 file bytes
    void Store(BYTE* bytes) const;  // to the 8 file bytes

    char m_tag[4] = {};
    WORD m_version = 0;
    WORD m_size = 0;
};
