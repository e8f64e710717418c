#include "multi_file_entry.h"

#include "xexception.h"
#include "multi_file_archive.h"

#include <cstring>

namespace {

DWORD Get32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

WORD Get16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | p[1] << 8);
}

void Put32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

void Put16(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

void CopyName(char* field, LPCTSTR name)
{
    std::memset(field, 0, CMultiFileEntryHeader::kNameSize);
    if (name) std::memcpy(field, name, strnlen(name, CMultiFileEntryHeader::kNameSize));
}

}  // namespace

void CMultiFileEntryHeader::Load(const BYTE* b)
{
    tag.Load(b);
    time = Get32(b + kTimeOffset);
    std::memcpy(name, b + kNameOffset, kNameSize);
    unpackedSize = Get32(b + kUnpackedSizeOffset);
    storedSize = Get32(b + kStoredSizeOffset);
    check = Get32(b + kCheckOffset);
    method = Get32(b + kMethodOffset);
    parameter = Get32(b + kParameterOffset);
    destination = Get16(b + kDestinationOffset);
    attributes = Get16(b + kAttributesOffset);
    continuation = Get16(b + kContinuationOffset);
}

void CMultiFileEntryHeader::Store(BYTE* b) const
{
    std::memset(b, 0, kSize);
    tag.Store(b);
    Put32(b + kTimeOffset, time);
    std::memcpy(b + kNameOffset, name, kNameSize);
    Put32(b + kUnpackedSizeOffset, unpackedSize);
    Put32(b + kStoredSizeOffset, storedSize);
    Put32(b + kCheckOffset, check);
    Put32(b + kMethodOffset, method);
    Put32(b + kParameterOffset, parameter);
    Put16(b + kDestinationOffset, destination);
    Put16(b + kAttributesOffset, attributes);
    Put16(b + kContinuationOffset, continuation);
}

CString CMultiFileEntryHeader::StoredName() const
{
    return CString(name, static_cast<int>(strnlen(name, kNameSize)));
}

CMultiFileEntry::CMultiFileEntry()
{
    m_header.tag.Set(kTag, CMultiFileEntryHeader::kVersion, CMultiFileEntryHeader::kSize);
    m_header.continuation = 0;
}

CMultiFileEntry::CMultiFileEntry(const CMultiFileArchive& archive) : CMultiFileEntry()
{
    m_headerPosition = archive.m_firstEntryOffset;
}

CMultiFileEntry::~CMultiFileEntry() = default;

void CMultiFileEntry::CreateOutput()
{
    OpenCreate(m_outputName);
    m_writePosition = 0;
    m_check = CCrc32(0);
}

void CMultiFileEntry::SetStoredName(LPCTSTR name)
{
    CopyName(m_header.name, name);
}

void CMultiFileEntry::SetOutputName(LPCTSTR name)
{
    CopyName(m_outputName, name);
    m_outputName[CMultiFileEntryHeader::kNameSize] = 0;
}

void CMultiFileEntry::SetTime(DWORD time)
{
    m_header.time = time;
}

int CMultiFileEntry::ReadHeader(CMultiFile& archive)
{
    BYTE raw[CMultiFileEntryHeader::kSize];
    UINT got = archive.RawRead(raw, sizeof raw);
    if (got == 0) return 0;
    // Headers never straddle volumes: part of one is a cut archive, and
    // ending the walk there would pass over the members that were lost.
    if (got < sizeof raw) throw new CMultiFileException(CMultiFileException::noEntryHeader);
    m_header.Load(raw);
    if (m_header.tag.Differs(kTag)) throw new CMultiFileException(CMultiFileException::noEntryHeader);
    return CMultiFileEntryHeader::kSize;
}

void CMultiFileEntry::ReadStoredFileStatus()
{
    CString name = m_header.StoredName();
    CFileStatus status;
    if (!CFile::GetStatus(name, status)) AfxThrowFileException(CFileException::fileNotFound, -1, name);
    m_header.time = static_cast<DWORD>(status.m_ctime.GetTime());
    m_header.attributes = status.m_attribute;
    m_header.unpackedSize = static_cast<DWORD>(status.m_size);
}

void CMultiFileEntry::ApplyStatus()
{
    CFileStatus status;
    if (!CFile::GetStatus(m_outputName, status)) AfxThrowFileException(CFileException::fileNotFound, -1, m_outputName);
    status.m_mtime = CTime(static_cast<time_t>(m_header.time));
    status.m_attribute = static_cast<BYTE>(m_header.attributes & 0xFF);
    CFile::SetStatus(m_outputName, status);
}
