// Wraps an -lh5- stream in a minimal level-0 .lzh archive of one member, so
// that an independent LHA decoder can check it.
#pragma once

#include <windef.h>

#include <string>
#include <vector>

inline WORD Lh5ArchiveCrc16(const std::vector<BYTE>& data)
{
    WORD crc = 0;
    for (BYTE b : data) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? static_cast<WORD>((crc >> 1) ^ 0xA001) : static_cast<WORD>(crc >> 1);
    }
    return crc;
}

inline std::vector<BYTE> WrapLevel0Lzh(const std::string& name, const std::vector<BYTE>& packed,
                                       const std::vector<BYTE>& original)
{
    std::vector<BYTE> h;
    auto put32 = [&](DWORD v) { for (int i = 0; i < 4; ++i) h.push_back(static_cast<BYTE>(v >> (8 * i))); };
    h.push_back(0);  // header size, below
    h.push_back(0);  // header checksum, below
    for (char c : std::string("-lh5-")) h.push_back(static_cast<BYTE>(c));
    put32(static_cast<DWORD>(packed.size()));
    put32(static_cast<DWORD>(original.size()));
    put32(0x21 << 16);  // DOS time 00:00:00, date 1980-01-01
    h.push_back(0x20);  // attribute: archive
    h.push_back(0);     // header level
    h.push_back(static_cast<BYTE>(name.size()));
    for (char c : name) h.push_back(static_cast<BYTE>(c));
    WORD crc = Lh5ArchiveCrc16(original);
    h.push_back(static_cast<BYTE>(crc));
    h.push_back(static_cast<BYTE>(crc >> 8));
    h[0] = static_cast<BYTE>(h.size() - 2);
    BYTE sum = 0;
    for (size_t i = 2; i < h.size(); ++i) sum = static_cast<BYTE>(sum + h[i]);
    h[1] = sum;
    h.insert(h.end(), packed.begin(), packed.end());
    h.push_back(0);  // end of archive
    return h;
}
