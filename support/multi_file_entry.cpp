#include "multi_file_entry.h"

#include "xexception.h"
#include "multi_file_archive.h"

#include <base/bytes.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using platform::base::ByteView;
using platform::base::ByteWriter;

void CopyName(char* field, LPCTSTR name)
{
    std::memset(field, 0, CMultiFileEntryHeader::kNameSize);
    if (name) std::memcpy(field, name, strnlen(name, CMultiFileEntryHeader::kNameSize));
}

}  // namespace

void CMultiFileEntryHeader::Load(const BYTE* b)
{
    // Every field lies inside the kSize bytes the caller has read.
    ByteView view(std::span<const uint8_t>(b, kSize));
    tag.Load(b);
    time = view.U32(kTimeOffset).value_or(0);
    std::memcpy(name, b + kNameOffset, kNameSize);
    unpackedSize = view.U32(kUnpackedSizeOffset).value_or(0);
    storedSize = view.U32(kStoredSizeOffset).value_or(0);
    check = view.U32(kCheckOffset).value_or(0);
    method = view.U32(kMethodOffset).value_or(0);
    parameter = view.U32(kParameterOffset).value_or(0);
    destination = view.U16(kDestinationOffset).value_or(0);
    attributes = view.U16(kAttributesOffset).value_or(0);
    continuation = view.U16(kContinuationOffset).value_or(0);
}

void CMultiFileEntryHeader::Store(BYTE* b) const
{
    ByteWriter<std::vector<uint8_t>> out;
    // The fields in order, each at its offset; the reserved bytes between are zeros.
    auto at = [&out](size_t offset) {
        while (out.Size() < offset) out.U8(0);
    };
    BYTE tagBytes[CTag::kSize];
    tag.Store(tagBytes);
    out.Bytes(tagBytes);
    at(kTimeOffset);
    out.U32(time);
    at(kNameOffset);
    out.Bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name), kNameSize));
    at(kUnpackedSizeOffset);
    out.U32(unpackedSize);
    at(kStoredSizeOffset);
    out.U32(storedSize);
    at(kCheckOffset);
    out.U32(check);
    at(kMethodOffset);
    out.U32(method);
    at(kParameterOffset);
    out.U32(parameter);
    at(kDestinationOffset);
    out.U16(destination);
    at(kAttributesOffset);
    out.U16(attributes);
    at(kContinuationOffset);
    out.U16(continuation);
    at(kSize);
    std::copy(out.Data().begin(), out.Data().end(), b);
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
