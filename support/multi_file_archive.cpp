#include "multi_file_archive.h"

#include "xexception.h"
#include "lh5_method.h"
#include "multi_file_entry.h"
#include "stored_method.h"
#include "tag.h"

#include <memory>

CMultiFileArchive::CMultiFileArchive()
{
    m_blockSize = kBlockSize;
}

CMultiFileArchive::~CMultiFileArchive() = default;

void CMultiFileArchive::Open(LPCTSTR path)
{
    OpenRead(path);
    ReadArchiveHeader();
    m_firstEntryOffset = GetPosition();
}

int CMultiFileArchive::ReadArchiveHeader()
{
    BYTE raw[CTag::kSize];
    if (RawRead(raw, sizeof raw) < sizeof raw) AfxThrowFileException(CFileException::endOfFile, -1, NULL);
    CTag tag;
    tag.Load(raw);
    if (tag.Differs(kTag)) throw new CMultiFileException(CMultiFileException::notArchive);
    return CTag::kSize;
}

BOOL CMultiFileArchive::NextEntry(CMultiFileEntry& entry, BOOL seek)
{
    if (entry.m_headerPosition == 0) entry.m_headerPosition = m_firstEntryOffset;
    if (seek) Seek(static_cast<LONG>(entry.m_headerPosition - GetSavedPosition(kRead)), CFile::begin);
    int n = entry.ReadHeader(*this);
    if (n == 0) return FALSE;
    entry.m_headerPosition += entry.m_header.storedSize + n;
    return TRUE;
}

void CMultiFileArchive::Extract(CMultiFileEntry& entry)
{
    entry.CreateOutput();
    std::unique_ptr<CCompressMethod> method(CreateMethod(entry.m_header.method, entry.m_header.parameter));
    // The method and the current entry live only while the method runs, and
    // whatever ends the run closes the output; only a finished run stamps it.
    struct Running {
        CMultiFileArchive& archive;
        ~Running()
        {
            archive.m_pCurrentEntry = nullptr;
            archive.m_pMethod = nullptr;
        }
    };
    BOOL cancelled = FALSE;
    try {
        if (!method) throw new CMultiFileException(CMultiFileException::unknownMethod);
        {
            Running running{*this};
            m_pMethod = method.get();
            m_pCurrentEntry = &entry;
            method->DecompressStreams(*this, entry, entry.m_header.storedSize, entry.m_header.unpackedSize);
            cancelled = method->IsCancelled();
        }
        method.reset();
        // The output's last bytes may only reach the file now, and fail to.
        entry.Close();
    } catch (...) {
        method.reset();
        entry.CMultiFile::Abort();
        throw;
    }
    entry.ApplyStatus();
    if (cancelled) AfxThrowUserException();
    if (entry.m_header.check != 0 && entry.m_header.check != entry.m_check.m_value) throw new CMultiFileException(CMultiFileException::crcMismatch);
}

void CMultiFileArchive::Abort()
{
    if (m_pMethod) m_pMethod->Cancel();
}

void CMultiFileArchive::OnProgress() {}

CMultiFileEntry* CMultiFileArchive::NewEntry()
{
    return new CMultiFileEntry(*this);
}

CCompressMethod* CMultiFileArchive::CreateMethod(DWORD method, DWORD parameter)
{
    switch (method) {
    case kMethodStored: return new CStoredMethod;
    case kMethodLh5: return new CLh5Method;
    default: return nullptr;
    }
}

BOOL CMultiFileArchive::NextVolumeName(CString& name)
{
    int n = name.GetLength();
    if (n == 0) return FALSE;
    if (static_cast<BYTE>(name[n - 1]) == 0xFF) return FALSE;
    name.MakeLower();
    LPTSTR p = name.GetBuffer(n);
    p[n - 1] = static_cast<char>(static_cast<BYTE>(p[n - 1]) + 1);
    name.ReleaseBuffer(n);
    return TRUE;
}

BOOL CMultiFileArchive::ReadOnInNextVolume(CString name, const std::function<void(CString&)>& locate)
{
    if (m_pCurrentEntry == nullptr || !m_pCurrentEntry->m_header.continuation) return TRUE;
    Close();
    if (!NextVolumeName(name)) return TRUE;
    if (locate) locate(name);
    OpenRead(name);
    ReadArchiveHeader();
    return FALSE;
}
