// CMultiFileEntry: one member of a setup archive, its 346-byte entry header
// and the output file it is unpacked into.
#pragma once

#include "multi_file.h"
#include "tag.h"

class CMultiFileArchive;

// The entry header of one member, as it lies in the archive (little-endian).
struct CMultiFileEntryHeader {
    static constexpr int kSize = 346;
    static constexpr int kNameSize = 260;
    static constexpr WORD kVersion = 1;

    // Field offsets.
    static constexpr int kTimeOffset = 8;
    static constexpr int kNameOffset = 16;
    static constexpr int kUnpackedSizeOffset = 276;
    static constexpr int kStoredSizeOffset = 280;
    static constexpr int kCheckOffset = 284;
    static constexpr int kMethodOffset = 292;
    static constexpr int kParameterOffset = 296;
    static constexpr int kDestinationOffset = 300;
    static constexpr int kAttributesOffset = 302;
    static constexpr int kContinuationOffset = 304;

    CTag tag;
    DWORD time = 0;                 // seconds since 1970
    char name[kNameSize] = {};      // NUL-terminated unless all 260 bytes are used
    DWORD unpackedSize = 0;
    DWORD storedSize = 0;
    DWORD check = 0;                // 0 = not checked
    DWORD method = 0;               // 2 stored, 3 -lh5-
    DWORD parameter = 0;
    WORD destination = 0;
    WORD attributes = 0;            // low byte: the file attribute byte
    WORD continuation = 0;          // the stored data goes on in the next volume

    void Load(const BYTE* bytes);
    void Store(BYTE* bytes) const;  // the reserved fields as zeros
    // The name field, read no further than its 260 bytes.
    CString StoredName() const;
};

class CMultiFileEntry : public CMultiFile {
public:
    static constexpr char kTag[] = "mfen";

    CMultiFileEntry();
    explicit CMultiFileEntry(const CMultiFileArchive& archive);
    ~CMultiFileEntry() override;

    void CreateOutput();
    void SetStoredName(LPCTSTR name);
    void SetOutputName(LPCTSTR name);
    void SetTime(DWORD time);
    // 346 on success, 0 when no byte is left (the end of the archive); part
    // of a header, or a header without its tag, throws the
    // missing-entry-header error.
    int ReadHeader(CMultiFile& archive);
    // Takes time, attributes and size from the file the name field names.
    void ReadStoredFileStatus();
    // Gives the output file the header's time and attribute byte.
    void ApplyStatus();

    DWORD m_headerPosition = 0;
    char m_outputName[CMultiFileEntryHeader::kNameSize + 1] = {};
    CMultiFileEntryHeader m_header;
};
