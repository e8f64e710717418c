#include "tag.h"

#include <cstring>

void CTag::Set(const char* tag, WORD version, WORD size)
{
    CopyTag(tag);
    m_version = version;
    m_size = size;
}

void CTag::CopyTag(const char* tag)
{
    std::memcpy(m_tag, tag, sizeof m_tag);
}

BOOL CTag::Equals(const CTag& other) const
{
    return std::memcmp(m_tag, other.m_tag, sizeof m_tag) == 0;
}

BOOL CTag::Differs(const char* tag) const
{
    return std::memcmp(m_tag, tag, sizeof m_tag) != 0;
}

void CTag::Load(const BYTE* bytes)
{
    std::memcpy(m_tag, bytes, sizeof m_tag);
    m_version = static_cast<WORD>(bytes[4] | bytes[5] << 8);
    m_size = static_cast<WORD>(bytes[6] | bytes[7] << 8);
}

void CTag::Store(BYTE* bytes) const
{
    std::memcpy(bytes, m_tag, sizeof m_tag);
    bytes[4] = static_cast<BYTE>(m_version);
    bytes[5] = static_cast<BYTE>(m_version >> 8);
    bytes[6] = static_cast<BYTE>(m_size);
    bytes[7] = static_cast<BYTE>(m_size >> 8);
}
