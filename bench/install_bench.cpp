// Unpacking setup archives against the tools a user would compare with, on
// the host's own files gathered at run time, in one run:
//   stored members, 32 x 1 MiB of binaries: tools/mfarc extract against cp -r;
//   2000 files of 4 KiB against 500 (-lh5-, one folder): how extraction
//     scales with the number of files;
//   1000 x 32 KiB of text installed by the setup against lha x of the same
//     -lh5- streams;
//   32 MiB of text in -lh5-: tools/mfarc test against lha t, whole processes;
// and the peak memory of extractions as the archive grows. Naming rows
// (stored, small, install, test) runs only those. Every output is
// compared with its original byte for byte. Ratios are of speed (the peer's
// time over ours, so above 1 is faster than the peer) except for the
// scaling row, which is a ratio of times; each is the median of the runs
// with the lowest and highest beside it.
#include "destination.h"
#include "file_group.h"
#include "host_data.h"
#include "install_engine.h"
#include "lh5_lzh_wrap.h"
#include "lh5_memory.h"
#include "source_item.h"

#include <machine/machine.h>

#include <afx.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using bench::HostData;
using Files = std::vector<std::vector<unsigned char>>;

namespace {

constexpr int kRuns = 5;

const std::string kMfarc = std::string(TW_BIN_DIR) + "/tw-mfarc";

class BenchEngine : public CInstallEngine {
public:
    BOOL ReportItemError(CException*, LPCTSTR lpszOperation) override
    {
        std::fprintf(stderr, "install_bench: %s\n", lpszOperation);
        return FALSE;
    }
};

bool g_ok = true;

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        std::fprintf(stderr, "install_bench: %s\n", what.c_str());
        g_ok = false;
    }
}

std::string FileName(int i) { return "file" + std::to_string(i) + ".dat"; }

// Writes the files into dir; returns their paths.
std::vector<std::string> Place(const fs::path& dir, const Files& files)
{
    fs::create_directories(dir);
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); ++i) {
        paths.push_back((dir / FileName(static_cast<int>(i))).string());
        bench::WriteFile(paths.back(), files[i]);
    }
    return paths;
}

void MakeArchive(const fs::path& archive, const char* method, int dest, const std::vector<std::string>& paths)
{
    std::vector<std::string> argv{kMfarc, "create", archive.string(), "--method", method, "--dest", std::to_string(dest)};
    argv.insert(argv.end(), paths.begin(), paths.end());
    Check(bench::Run(argv).status == 0, "tw-mfarc create " + archive.string());
}

// The same members as one .lzh, for lha.
void MakeLzh(const fs::path& lzh, const Files& files)
{
    std::vector<unsigned char> all;
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<BYTE> member = WrapLevel0Lzh(FileName(static_cast<int>(i)), Lh5Encode(files[i]), files[i]);
        member.pop_back();  // one end-of-archive mark, at the very end
        all.insert(all.end(), member.begin(), member.end());
    }
    all.push_back(0);
    bench::WriteFile(lzh, all);
}

void CheckOutput(const fs::path& dir, const Files& files, const std::string& what)
{
    for (size_t i = 0; i < files.size(); ++i) {
        if (!bench::SameBytes(dir / FileName(static_cast<int>(i)), files[i])) {
            Check(false, what + ": " + FileName(static_cast<int>(i)) + " differs from its original");
            return;
        }
    }
}

void Fresh(const fs::path& dir)
{
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
}

void Report(const char* row, const std::vector<double>& ratios, const char* target)
{
    bench::Spread s = bench::SpreadOf(ratios);
    std::printf("%-58s %6.2f  (%.2f - %.2f)  target %s\n", row, s.median, s.low, s.high, target);
}

}  // namespace

int main(int argc, char** argv)
{
    if (int spawned = bench::SpawnMain(argc, argv); spawned >= 0) return spawned;
    // Rows may be named to run only those: stored, small, install, test.
    auto wanted = [&](const char* row) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) == row) return true;
        }
        return false;
    };
    std::string pattern = (fs::temp_directory_path() / "tw-install-bench-XXXXXX").string();
    fs::path root = ::mkdtemp(pattern.data());
    std::vector<unsigned char> text = bench::Gather(HostData::Text, 64u << 20);
    std::vector<unsigned char> binaries = bench::Gather(HostData::Binaries, 128u << 20);
    std::printf("host data: %zu bytes of text, %zu bytes of binaries\n", text.size(), binaries.size());

    // Stored members against cp -r.
    if (wanted("stored")) {
        Files files = bench::Slices(binaries, 32, 1u << 20);
        fs::path src = root / "stored-files";
        MakeArchive(root / "stored.ar1", "stored", 0, Place(src, files));
        std::vector<double> ratios;
        long peak = 0;
        for (int run = 0; run < kRuns; ++run) {
            Fresh(root / "out");
            std::error_code ec;
            fs::remove_all(root / "copied", ec);
            bench::RunResult ours = bench::Run({kMfarc, "extract", (root / "stored.ar1").string(), (root / "out").string()});
            bench::RunResult cp = bench::Run({"cp", "-r", src.string(), (root / "copied").string()});
            Check(ours.status == 0 && cp.status == 0, "stored extraction");
            ratios.push_back(cp.seconds / ours.seconds);
            peak = ours.peakKiB;
        }
        CheckOutput(root / "out", files, "stored extraction");
        Report("stored, 32 x 1 MiB, mfarc extract vs cp -r (speed)", ratios, ">= 0.8");

        Files more = bench::Slices(binaries, 128, 1u << 20);
        MakeArchive(root / "stored-big.ar1", "stored", 0, Place(root / "stored-big-files", more));
        Fresh(root / "out");
        bench::RunResult big = bench::Run({kMfarc, "extract", (root / "stored-big.ar1").string(), (root / "out").string()});
        CheckOutput(root / "out", more, "stored extraction, 128 MiB");
        std::printf("peak memory of mfarc extract, stored: 32 MiB %ld KiB, 128 MiB %ld KiB\n", peak, big.peakKiB);
    }

    // Many small files in one folder.
    if (wanted("small")) {
        Files small = bench::Slices(text, 500, 4096), many = bench::Slices(text, 2000, 4096);
        MakeArchive(root / "small.ar1", "lh5", 0, Place(root / "small-files", small));
        MakeArchive(root / "many.ar1", "lh5", 0, Place(root / "many-files", many));
        std::vector<double> ratios;
        for (int run = 0; run < kRuns; ++run) {
            Fresh(root / "out");
            bench::RunResult a = bench::Run({kMfarc, "extract", (root / "small.ar1").string(), (root / "out").string()});
            Fresh(root / "out2");
            bench::RunResult b = bench::Run({kMfarc, "extract", (root / "many.ar1").string(), (root / "out2").string()});
            Check(a.status == 0 && b.status == 0, "small-file extraction");
            ratios.push_back(b.seconds / a.seconds);
        }
        CheckOutput(root / "out", small, "500 files");
        CheckOutput(root / "out2", many, "2000 files");
        Report("2000 x 4 KiB vs 500 x 4 KiB, mfarc extract (time)", ratios, "<= 5");
    }

    // The setup's install against lha x.
    if (wanted("install")) {
        fs::path machineDir = root / "machine";
        platform::machine::Machine::Create(machineDir, {});
        platform::machine::Machine::Use(machineDir);
        ::setenv("TIDEWICK_MACHINE", machineDir.c_str(), 1);
        fs::path media = machineDir / "cdrom" / "SETUP";
        fs::create_directories(media);
        Files files = bench::Slices(text, 1000, 32u << 10);
        MakeArchive(media / "packed.ar1", "lh5", 1, Place(root / "packed-files", files));
        MakeLzh(root / "packed.lzh", files);
        std::ofstream(media / "install.ini") << "[destinations]\r\n1=Packed|-1|C:\\PACKED\\\r\n"
                                                "[groups]\r\npacked=Packed|packed|1|1|1\r\n"
                                                "[packed]\r\npacked.ar1="
                                             << files.size() * (32u << 10) << "|1|" << files.size() << "|1|0|\r\n";
        CWinAppCore app;
        app.InitAppCore(::GetModuleHandle(NULL));
        BenchEngine engine;
        engine.CreateCollections("D:\\SETUP\\");
        const char* profile = "D:\\SETUP\\install.ini";
        engine.m_pDestinations->ReadFromProfile(profile);
        engine.m_pGroups->ReadFromProfile(profile);
        engine.m_pSources->ReadFromProfile(profile);
        engine.m_pDestinations->ResolveAll();
        POSITION pos = engine.m_pSources->GetHeadPosition();
        CSourceItem* packed = engine.m_pSources->GetNextItem(pos);
        fs::path installed = machineDir / "drive_c" / "PACKED";
        std::vector<double> ratios;
        for (int run = 0; run < kRuns; ++run) {
            std::error_code ec;
            fs::remove_all(installed, ec);
            auto t0 = std::chrono::steady_clock::now();
            packed->Install(NULL);
            double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            Fresh(root / "lha");
            bench::RunResult lha = bench::Run({"lha", "xq", (root / "packed.lzh").string()}, (root / "lha").string());
            Check(!engine.IsAborted() && lha.status == 0, "install against lha x");
            ratios.push_back(lha.seconds / ours);
        }
        CheckOutput(installed, files, "setup install");
        CheckOutput(root / "lha", files, "lha x");
        Report("1000 x 32 KiB text, setup install vs lha x (speed)", ratios, ">= 1");
        engine.FreeCollections();
    }

    // Whole processes on 32 MiB of text.
    if (wanted("test")) {
        Files files = bench::Slices(text, 32, 1u << 20);
        MakeArchive(root / "text.ar1", "lh5", 0, Place(root / "text-files", files));
        MakeLzh(root / "text.lzh", files);
        std::vector<double> ratios;
        long peak = 0;
        for (int run = 0; run < kRuns; ++run) {
            bench::RunResult ours = bench::Run({kMfarc, "test", (root / "text.ar1").string()});
            bench::RunResult lha = bench::Run({"lha", "tq", (root / "text.lzh").string()});
            Check(ours.status == 0 && lha.status == 0, "mfarc test against lha t");
            ratios.push_back(lha.seconds / ours.seconds);
            peak = ours.peakKiB;
        }
        Fresh(root / "out");
        bench::Run({kMfarc, "extract", (root / "text.ar1").string(), (root / "out").string()});
        CheckOutput(root / "out", files, "-lh5- extraction");
        Report("-lh5- 32 MiB text, mfarc test vs lha t (speed)", ratios, ">= 3");
        std::printf("peak memory of mfarc test, -lh5- 32 MiB: %ld KiB\n", peak);
    }

    std::error_code ec;
    fs::remove_all(root, ec);
    return g_ok ? 0 : 1;
}
