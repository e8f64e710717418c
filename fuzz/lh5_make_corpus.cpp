// Writes the seed corpora of the lh5_decode and mfarc_walk fuzz targets with
// the project's own encoder: lh5_make_corpus FUZZ_CORPUS_DIR.
#include "lh5_memory.h"
#include "multi_file_entry.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Save(const fs::path& file, const std::vector<BYTE>& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<BYTE> Member(const char* name, const std::vector<BYTE>& data, DWORD method)
{
    CMultiFileEntryHeader h;
    h.tag.Set(CMultiFileEntry::kTag, CMultiFileEntryHeader::kVersion, CMultiFileEntryHeader::kSize);
    std::strncpy(h.name, name, sizeof h.name - 1);
    std::vector<BYTE> stored = method == 3 ? Lh5Encode(data) : data;
    CCrc32 crc(0);
    crc.Update(data.data(), data.size());
    h.unpackedSize = static_cast<DWORD>(data.size());
    h.storedSize = static_cast<DWORD>(stored.size());
    h.check = crc.m_value;
    h.method = method;
    h.attributes = 0x20;
    std::vector<BYTE> bytes(CMultiFileEntryHeader::kSize);
    h.Store(bytes.data());
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    fs::path root = argv[1];
    struct Seed {
        const char* name;
        std::string text;
    } seeds[] = {
        {"one-byte", "a"},
        {"text", "January February March April May June July August September October November December\r\n"},
        {"run", std::string(3000, 'x')},
        {"repeats", [] { std::string s; for (int i = 0; i < 400; ++i) s += "week " + std::to_string(i % 13) + ";"; return s; }()},
        {"bytes", [] { std::string s; for (int i = 0; i < 1500; ++i) s += static_cast<char>(i * 131 % 251); return s; }()},
    };
    for (const Seed& s : seeds) {
        std::vector<BYTE> data(s.text.begin(), s.text.end());
        std::vector<BYTE> seed = {static_cast<BYTE>(data.size()), static_cast<BYTE>(data.size() >> 8)};
        std::vector<BYTE> packed = Lh5Encode(data);
        seed.insert(seed.end(), packed.begin(), packed.end());
        Save(root / "lh5_decode" / (std::string(s.name) + ".lh5"), seed);
    }
    std::vector<BYTE> archive = {'m', 'f', 'l', 'h', 1, 0, 8, 0};
    Save(root / "mfarc_walk" / "empty.ar1", archive);
    for (DWORD method : {2u, 3u}) {
        std::vector<BYTE> a = archive;
        for (const Seed& s : {seeds[1], seeds[3], seeds[0]}) {
            std::vector<BYTE> m = Member(s.name, std::vector<BYTE>(s.text.begin(), s.text.end()), method);
            a.insert(a.end(), m.begin(), m.end());
        }
        Save(root / "mfarc_walk" / (method == 2 ? "stored.ar1" : "lh5.ar1"), a);
    }
    return 0;
}
