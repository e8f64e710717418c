// The reader's own failures: the causes of a damaged or foreign setup
// archive, raised as the archive-format exception of the setup's family.
#pragma once

enum ArchiveErrorCause {
    kUnknownMethod = 1,       // "Unknown compression method."
    kNotAnArchive = 2,        // "File is not an archive file."
    kMissingEntryHeader = 3,  // "Archive file damaged (missing entry header)."
    kCorruptTable = 4,        // "Archive file damaged (corrupt table)."
    kCrcMismatch = 5,         // "Archive file damaged (CRC Mismatch)"
};

[[noreturn]] void ThrowArchiveError(int cause);
