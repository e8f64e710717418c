#include "mingw_fixture.h"

#include <winver.h>

#include <winbase.h>
#include <winerror.h>

#include <machine/machine.h>
#include <resources/module_registration.h>
#include <resources/res_stream.h>
#include <version/version_source.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kVersionScript = R"(
1 VERSIONINFO
FILEVERSION 4,0,0,12
PRODUCTVERSION 4,1,0,0
FILEFLAGSMASK 0x3f
FILEOS 0x40004
FILETYPE 2
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904E4"
        BEGIN
            VALUE "CompanyName", "Quenmark"
            VALUE "FileVersion", "4.0.0.12"
            VALUE "LegalCopyright", "© Quenmark"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1252
    END
END
STRINGTABLE
BEGIN
    1 "not a version"
END
)";

const char* const kNoVersionScript = R"(
STRINGTABLE
BEGIN
    1 "no version here"
END
)";

// The version data of a file as a program reads it.
struct Version {
    std::unique_ptr<BYTE[]> data;
    DWORD size = 0;

    explicit Version(const std::string& file)
    {
        DWORD handle = 1;
        size = GetFileVersionInfoSize(file.c_str(), &handle);
        EXPECT_EQ(handle, 0u);
        if (size == 0) return;
        data = std::make_unique<BYTE[]>(size + 1);
        EXPECT_TRUE(GetFileVersionInfo(file.c_str(), 0, size, data.get()));
    }
    const VS_FIXEDFILEINFO* Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValue(data.get(), "\\", &value, &length) || length != sizeof(VS_FIXEDFILEINFO)) return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }
    std::string String(const char* path) const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValue(data.get(), path, &value, &length)) return "<none>";
        EXPECT_EQ(length, std::strlen(static_cast<const char*>(value)) + 1) << path;
        return static_cast<const char*>(value);
    }
};

class VersionInfo : public testing::Test {
protected:
    void SetUp() override { dir_ = fixture::MakeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(VersionInfo, ReadsPeFilesResStreamsAndOurOwnPrograms)
{
    struct Case { const char* what; std::filesystem::path file; DWORD ms, ls; } cases[] = {
        {"PE32+ DLL", fixture::LinkDll(dir_, "ver64", kVersionScript), 0x00040000, 0x0000000C},
        {"PE32 DLL", fixture::LinkDll(dir_, "ver32", kVersionScript, true), 0x00040000, 0x0000000C},
        {".res stream", fixture::CompileRes(dir_, "verres", kVersionScript), 0x00040000, 0x0000000C},
        {"this ELF program", std::filesystem::read_symlink("/proc/self/exe"), 0x00040000, 0x00020007},
    };
    for (const auto& c : cases) {
        Version version(c.file.string());
        ASSERT_GT(version.size, 0u) << c.what;
        const VS_FIXEDFILEINFO* fixed = version.Fixed();
        ASSERT_NE(fixed, nullptr) << c.what;
        EXPECT_EQ(fixed->dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE)) << c.what;
        EXPECT_EQ(fixed->dwFileVersionMS, c.ms) << c.what;
        EXPECT_EQ(fixed->dwFileVersionLS, c.ls) << c.what;
        EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 4) << c.what;
    }
    // The program's script names its resource and flags by the header's constants.
    Version own(std::filesystem::read_symlink("/proc/self/exe").string());
    ASSERT_NE(own.Fixed(), nullptr);
    EXPECT_EQ(own.Fixed()->dwFileFlags, static_cast<DWORD>(VS_FF_PRERELEASE));
    EXPECT_EQ(own.Fixed()->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    auto image = fixture::ReadFile(std::filesystem::read_symlink("/proc/self/exe"));
    auto stream = platform::version::ElfSection(image, TW_RESOURCE_SECTION_NAME);
    ASSERT_TRUE(stream);
    auto entries = platform::resources::ParseResStream(*stream, {.allowTrailingZeros = true}).entries;
    auto version = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.type == platform::resources::ResId(16); });
    ASSERT_NE(version, entries.end());
    EXPECT_EQ(version->name, platform::resources::ResId(VS_VERSION_INFO));
}

TEST_F(VersionInfo, AnswersStringAndTranslationQueries)
{
    Version version(fixture::LinkDll(dir_, "ver", kVersionScript).string());
    ASSERT_GT(version.size, 0u);
    EXPECT_EQ(version.Fixed()->dwProductVersionMS, 0x00040001u);
    EXPECT_EQ(version.String("\\StringFileInfo\\040904E4\\FileVersion"), "4.0.0.12");
    EXPECT_EQ(version.String("\\stringfileinfo\\040904e4\\companyname"), "Quenmark");
    EXPECT_EQ(version.String("\\StringFileInfo\\040904E4\\LegalCopyright"), "\xA9 Quenmark");  // 1252
    EXPECT_EQ(version.String("\\StringFileInfo\\040904E4\\Comments"), "<none>");
    EXPECT_EQ(version.String("\\StringFileInfo\\040704E4\\FileVersion"), "<none>");
    // Reading one string leaves the others and the fixed part intact.
    EXPECT_EQ(version.String("\\StringFileInfo\\040904E4\\FileVersion"), "4.0.0.12");
    EXPECT_EQ(version.Fixed()->dwFileVersionLS, 12u);

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(version.data.get(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    auto* pair = static_cast<const BYTE*>(value);
    EXPECT_EQ(pair[0] | pair[1] << 8, 0x0409);
    EXPECT_EQ(pair[2] | pair[3] << 8, 1252);
}

TEST_F(VersionInfo, FilesWithoutAVersionGiveZero)
{
    std::filesystem::path text = dir_ / "readme.txt";
    fixture::WriteFile(text, {'h', 'i', '\n'});
    for (const std::filesystem::path& file : {fixture::LinkDll(dir_, "plain", kNoVersionScript),
                                              fixture::CompileRes(dir_, "plain", kNoVersionScript),
                                              std::filesystem::path(TW_ELF_WITHOUT_RESOURCES), text,
                                              dir_ / "missing.dll", dir_}) {
        DWORD handle = 7;
        EXPECT_EQ(GetFileVersionInfoSize(file.c_str(), &handle), 0u) << file;
        EXPECT_EQ(handle, 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(file == dir_ / "missing.dll" || file == dir_ ? ERROR_FILE_NOT_FOUND
                                                                                               : ERROR_RESOURCE_TYPE_NOT_FOUND))
            << file;
        BYTE buffer[64];
        EXPECT_FALSE(GetFileVersionInfo(file.c_str(), 0, sizeof buffer, buffer)) << file;
    }
    EXPECT_EQ(GetFileVersionInfoSize(nullptr, nullptr), 0u);
}

TEST_F(VersionInfo, BuffersShorterThanTheSizeGivenAreRefused)
{
    std::string file = fixture::LinkDll(dir_, "ver", kVersionScript).string();
    DWORD size = GetFileVersionInfoSize(file.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> buffer(size, 0xEE);
    for (DWORD shorter : {DWORD{0}, DWORD{16}, size / 2, size - 1})
        EXPECT_FALSE(GetFileVersionInfo(file.c_str(), 0, shorter, buffer.data())) << shorter;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_FALSE(GetFileVersionInfo(file.c_str(), 0, size, nullptr));
    EXPECT_TRUE(GetFileVersionInfo(file.c_str(), 0, size, buffer.data()));
}

TEST_F(VersionInfo, WindowsPathsAreFilesOfTheMachine)
{
    auto windows = platform::machine::Machine::Current().ToHost("C:\\WINDOWS");
    ASSERT_TRUE(windows);
    std::filesystem::copy_file(fixture::LinkDll(dir_, "ver", kVersionScript), *windows / "Ver.dll");
    for (const char* name : {"C:\\WINDOWS\\Ver.dll", "c:/windows/VER.DLL", "C:\\WINDOWS\\SYSTEM\\..\\ver.dll"})
        EXPECT_GT(GetFileVersionInfoSize(name, nullptr), 0u) << name;
    // The running program has a name on the machine but no file there: its
    // version comes from its loaded resources.
    char program[MAX_PATH];
    ASSERT_GT(GetModuleFileName(nullptr, program, sizeof program), 0u);
    Version own(program);
    ASSERT_NE(own.Fixed(), nullptr) << program;
    EXPECT_EQ(own.Fixed()->dwFileVersionLS, 0x00020007u);

    struct Case { const char* name; DWORD error; } missing[] = {
        {"C:\\WINDOWS\\none.dll", ERROR_FILE_NOT_FOUND},
        {"Q:\\ver.dll", ERROR_PATH_NOT_FOUND},  // no such drive
    };
    for (const auto& c : missing) {
        EXPECT_EQ(GetFileVersionInfoSize(c.name, nullptr), 0u) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

}  // namespace
