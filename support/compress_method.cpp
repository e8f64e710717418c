#include "compress_method.h"

#include "multi_file.h"

#include <afx.h>

void CCompressMethod::Cancel()
{
    m_bCancel = TRUE;
}

BYTE CCompressMethod::ReadByte()
{
    BYTE b = 0;
    return Read(&b, 1) == 1 ? b : 0;
}

UINT CCompressMethod::Read(void* buffer, UINT n)
{
    return m_pInput->Read(buffer, n);
}

void CCompressMethod::ThrowInputEnded() const
{
    CString strName;
    if (m_pInput != nullptr) strName = m_pInput->GetPathName();
    AfxThrowFileException(CFileException::endOfFile, -1, strName.IsEmpty() ? NULL : static_cast<LPCTSTR>(strName));
}

void CCompressMethod::WriteByte(BYTE byte)
{
    Write(&byte, 1);
}

void CCompressMethod::Write(const void* buffer, UINT n)
{
    m_pOutput->Write(buffer, n);
}

void CCompressMethod::WriteAsRead(const void* buffer, UINT n)
{
    DWORD check = 0;
    if (m_pInput && m_pOutput && m_pInput->TakeLastReadCheck(buffer, n, check))
        m_pOutput->WriteChecked(buffer, n, check);
    else
        Write(buffer, n);
}

namespace {

// Unbinds the streams on every way out of a run.
struct Binding {
    Binding(CMultiFile*& in, CMultiFile*& out, CMultiFile& input, CMultiFile& output) : in_(in), out_(out)
    {
        in_ = &input;
        out_ = &output;
    }
    ~Binding()
    {
        in_ = nullptr;
        out_ = nullptr;
    }
    CMultiFile*& in_;
    CMultiFile*& out_;
};

}  // namespace

DWORD CCompressMethod::CompressStreams(CMultiFile& input, CMultiFile& output)
{
    m_bCancel = FALSE;
    Binding binding(m_pInput, m_pOutput, input, output);
    return Compress();
}

void CCompressMethod::DecompressStreams(CMultiFile& input, CMultiFile& output, DWORD storedSize, DWORD unpackedSize)
{
    m_bCancel = FALSE;
    Binding binding(m_pInput, m_pOutput, input, output);
    Decompress(storedSize, unpackedSize);
}
