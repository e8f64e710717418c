// Fuzzes the archive walk: the input is one volume of a setup archive, which
// is walked and every member extracted, as the setup does.
#include "multi_file_archive.h"
#include "multi_file_entry.h"

#include "temp_machine.h"

#include <afx.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

constexpr DWORD kMaxUnpacked = 1u << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::machine::testing::TempMachine machine;
    // A member stamped read-only must not stop the next input's extraction.
    std::error_code ec;
    std::filesystem::remove(machine.c() / "OUT.BIN", ec);
    std::ofstream(machine.c() / "FUZZ.AR1", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    CMultiFileArchive archive;
    try {
        archive.Open("C:\\FUZZ.AR1");
        CMultiFileEntry entry(archive);
        for (int n = 0; n < 64 && archive.NextEntry(entry, FALSE); ++n) {
            // The format lets a few bytes stand for gigabytes (a table of one
            // symbol codes it in no bits at all), and a member's size is only
            // a count of bytes to write: past a few, they find nothing new.
            if (entry.m_header.unpackedSize > kMaxUnpacked) continue;
            entry.SetOutputName("C:\\OUT.BIN");
            archive.Extract(entry);
        }
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
