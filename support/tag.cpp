#include "tag.h"

#include <base/bytes.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
    platform::base::ByteView view(std::span<const uint8_t>(bytes, kSize));
    std::memcpy(m_tag, bytes, sizeof m_tag);
    m_version = view.U16(sizeof m_tag).value_or(0);
    m_size = view.U16(sizeof m_tag + 2).value_or(0);
}

void CTag::Store(BYTE* bytes) const
{
    platform::base::ByteWriter<std::vector<uint8_t>> out;
    out.Bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(m_tag), sizeof m_tag));
    out.U16(m_version);
    out.U16(m_size);
    std::copy(out.Data().begin(), out.Data().end(), bytes);
}
