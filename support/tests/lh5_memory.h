// An -lh5- method over memory buffers, for tests, fuzzing and benchmarks:
// the codec runs exactly as in an extraction, only its input and output
// are vectors instead of multi-volume files.
#pragma once

#include "lh5_method.h"

#include <algorithm>
#include <cstring>
#include <vector>

class CMemoryLh5Method : public CLh5Method {
public:
    explicit CMemoryLh5Method(std::vector<BYTE> input = {}) : m_input(std::move(input)) {}

    UINT Read(void* buffer, UINT n) override
    {
        UINT got = static_cast<UINT>(std::min<size_t>(n, m_input.size() - m_pos));
        if (got) std::memcpy(buffer, m_input.data() + m_pos, got);
        m_pos += got;
        return got;
    }
    void Write(const void* buffer, UINT n) override
    {
        const BYTE* p = static_cast<const BYTE*>(buffer);
        m_output.insert(m_output.end(), p, p + n);
    }

    std::vector<BYTE> m_input;
    size_t m_pos = 0;
    std::vector<BYTE> m_output;
};

inline std::vector<BYTE> Lh5Encode(const std::vector<BYTE>& data)
{
    CMemoryLh5Method method(data);
    method.Compress();
    return method.m_output;
}

// Throws as an extraction would.
inline std::vector<BYTE> Lh5Decode(const std::vector<BYTE>& stored, DWORD unpackedSize)
{
    CMemoryLh5Method method(stored);
    method.Decompress(static_cast<DWORD>(stored.size()), unpackedSize);
    return method.m_output;
}
