#include "mingw_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fixture {
namespace {

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

void Run(const std::string& command)
{
    int status = std::system((command + " 2>&1").c_str());
    ASSERT_EQ(status, 0) << command;
}

std::filesystem::path WriteScript(const std::filesystem::path& dir, const std::string& name, const std::string& script)
{
    auto rc = dir / (name + ".rc");
    std::ofstream(rc) << script;
    return rc;
}

std::string Windres()
{
    return std::string(TW_WINDRES) + " --preprocessor=" TW_RC_PREPROCESSOR
           " --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED -c 65001";
}

}  // namespace

std::filesystem::path MakeTempDir()
{
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "tw-version-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

std::filesystem::path CompileRes(const std::filesystem::path& dir, const std::string& name, const std::string& script)
{
    auto rc = WriteScript(dir, name, script);
    auto res = dir / (name + ".res");
    Run(Windres() + " -O res -i " + Quote(rc) + " -o " + Quote(res));
    return res;
}

std::filesystem::path LinkDll(const std::filesystem::path& dir, const std::string& name, const std::string& script, bool pe32)
{
    auto rc = WriteScript(dir, name, script);
    auto object = dir / (name + ".o");
    auto dll = dir / (name + ".dll");
    Run(Windres() + " -O coff -i " + Quote(rc) + " -o " + Quote(object));
    Run(std::string(TW_MINGW_LD) + " -shared -o " + Quote(dll) + " " + Quote(object));
    // The linker of the package has no i386 scripts; objcopy rewrites the image
    // as PE32 with the same sections.
    if (pe32) Run(std::string(TW_MINGW_OBJCOPY) + " -O pei-i386 " + Quote(dll));
    return dll;
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fixture
