// Installing from setup archives against the plain tools on the same bytes,
// in one run: the engine's install of stored members against `cp -r` of the
// files, and its install of -lh5- members against lhasa's `lha` extracting
// the same packed streams. Prints MB/s of output for each and the two ratios.
#include "destination.h"
#include "file_group.h"
#include "install_engine.h"
#include "lh5_lzh_wrap.h"
#include "lh5_memory.h"
#include "source_item.h"

#include <machine/machine.h>

#include <afx.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 32;
constexpr size_t kFileSize = 1u << 20;

// Text-like data with repeats near and far, different for each file.
std::vector<BYTE> FileData(int seed)
{
    const char* words[] = {"calendar ", "week ", "month ", "Tidewick ", "layout ", "event ", "holiday ",
                           "January ", "the ", "of ", "and ", "print ", "page ", "\r\n", "1997 ", "Monday "};
    std::mt19937 rng{static_cast<unsigned>(seed)};
    std::vector<BYTE> v;
    v.reserve(kFileSize);
    while (v.size() < kFileSize) {
        if (v.size() > 1000 && rng() % 4 == 0) {
            size_t dist = 1 + rng() % std::min<size_t>(v.size(), 8000);
            size_t len = 4 + rng() % 60;
            for (size_t i = 0; i < len; ++i) v.push_back(v[v.size() - dist]);
        } else {
            const char* w = words[rng() % 16];
            v.insert(v.end(), w, w + std::strlen(w));
        }
    }
    v.resize(kFileSize);
    return v;
}

class BenchEngine : public CInstallEngine {
public:
    BOOL ReportItemError(CException* e, LPCTSTR lpszOperation) override
    {
        std::fprintf(stderr, "install_bench: %s\n", lpszOperation);
        return FALSE;
    }
};

double Seconds(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Write(const fs::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int Run(const std::string& command)
{
    return std::system(command.c_str());
}

}  // namespace

int main()
{
    std::string pattern = (fs::temp_directory_path() / "tw-install-bench-XXXXXX").string();
    fs::path root = ::mkdtemp(pattern.data());
    fs::path machineDir = root / "machine";
    platform::machine::Machine::Create(machineDir, {});
    platform::machine::Machine::Use(machineDir);
    ::setenv("TIDEWICK_MACHINE", machineDir.c_str(), 1);

    fs::path files = root / "files";
    fs::create_directories(files);
    fs::path media = machineDir / "cdrom" / "SETUP";
    fs::create_directories(media);
    std::string names;
    std::vector<BYTE> lzh;
    for (int i = 0; i < kFiles; ++i) {
        std::vector<BYTE> data = FileData(i);
        std::string name = "file" + std::to_string(i) + ".txt";
        Write(files / name, data);
        names += " '" + (files / name).string() + "'";
        std::vector<BYTE> member = WrapLevel0Lzh(name, Lh5Encode(data), data);
        if (i + 1 < kFiles) member.pop_back();  // one end-of-archive mark, at the very end
        lzh.insert(lzh.end(), member.begin(), member.end());
    }
    Write(root / "bench.lzh", lzh);
    std::string mfarc = std::string(TW_BIN_DIR) + "/tw-mfarc create ";
    if (Run(mfarc + "'" + (media / "stored.ar1").string() + "' --method stored --dest 0" + names + " >/dev/null") != 0 ||
        Run(mfarc + "'" + (media / "packed.ar1").string() + "' --method lh5 --dest 1" + names + " >/dev/null") != 0) {
        std::fprintf(stderr, "install_bench: tw-mfarc failed\n");
        return 1;
    }
    std::ofstream(media / "install.ini") << "[destinations]\r\n0=Stored|-1|C:\\STORED\\\r\n1=Packed|-1|C:\\PACKED\\\r\n"
                                            "[groups]\r\nstored=Stored|stored|1|1|1\r\npacked=Packed|packed|1|1|1\r\n"
                                            "[stored]\r\nstored.ar1=" << kFiles * kFileSize << "|1|" << kFiles
                                         << "|1|0|\r\n[packed]\r\npacked.ar1=" << kFiles * kFileSize << "|1|" << kFiles
                                         << "|1|0|\r\n";

    CWinAppCore app;
    app.InitAppCore(::GetModuleHandle(NULL));
    BenchEngine engine;
    engine.CreateCollections("D:\\SETUP\\");
    const char* profile = "D:\\SETUP\\install.ini";
    engine.m_pDestinations->ReadFromProfile(profile);
    engine.m_pGroups->ReadFromProfile(profile);
    engine.m_pSources->ReadFromProfile(profile);
    engine.m_pDestinations->ResolveAll();
    CSourceItem* stored = NULL;
    CSourceItem* packed = NULL;
    for (POSITION pos = engine.m_pSources->GetHeadPosition(); pos != NULL;) {
        CSourceItem* item = engine.m_pSources->GetNextItem(pos);
        (item->m_strName.CompareNoCase("stored.ar1") == 0 ? stored : packed) = item;
    }

    double mb = double(kFiles * kFileSize) / 1e6;
    double storedSeconds = Seconds([&] { stored->Install(NULL); });
    double copySeconds = Seconds([&] { Run("cp -r '" + files.string() + "' '" + (root / "copied").string() + "'"); });
    double packedSeconds = Seconds([&] { packed->Install(NULL); });
    fs::create_directories(root / "lha");
    double lhaSeconds = -1;
    if (Run("command -v lha >/dev/null") == 0)
        lhaSeconds = Seconds([&] { Run("cd '" + (root / "lha").string() + "' && lha xq ../bench.lzh"); });
    bool ok = !engine.IsAborted() && fs::file_size(machineDir / "drive_c/PACKED/file0.txt") == kFileSize &&
              fs::file_size(machineDir / "drive_c/STORED/file0.txt") == kFileSize;

    std::printf("%d files of %zu bytes (%.1f MB)\n", kFiles, kFileSize, mb);
    std::printf("install, stored members: %8.1f MB/s\n", mb / storedSeconds);
    std::printf("cp -r of the same files: %8.1f MB/s\n", mb / copySeconds);
    std::printf("install, -lh5- members:  %8.1f MB/s\n", mb / packedSeconds);
    if (lhaSeconds > 0) std::printf("lha x of the same data:  %8.1f MB/s\n", mb / lhaSeconds);
    std::printf("stored install / cp -r:  %8.2f\n", copySeconds / storedSeconds);
    if (lhaSeconds > 0) std::printf("-lh5- install / lha x:   %8.2f\n", lhaSeconds / packedSeconds);
    engine.FreeCollections();
    std::error_code ec;
    fs::remove_all(root, ec);
    return ok ? 0 : 1;
}
