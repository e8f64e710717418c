// The container tool against the notes server in its own process: embed a
// note, read its text and extent, draw its picture, reload it, link a range
// of a saved note and bring the link up to date after the note changed.
#include <gtest/gtest.h>

#include <ole/registration.h>
#include <ole/storage.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_machine.h"

namespace {

using platform::machine::testing::ReadHostFile;

// {7A3E51C2-94B8-4F0D-B1C6-2E5D8A9F0437}, the note document's class.
const CLSID kNoteClass = {0x7A3E51C2, 0x94B8, 0x4F0D, {0xB1, 0xC6, 0x2E, 0x5D, 0x8A, 0x9F, 0x04, 0x37}};

std::string NoteStream(const std::string& text)
{
    std::string s;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    };
    u32(static_cast<uint32_t>(text.size()));
    s += text;
    u32(static_cast<uint32_t>(-16));
    u32(0), u32(0), u32(0), u32(400);
    s += std::string(8, '\0');
    s += "\x05" "Arial";
    u32(0x000000);   // black text
    u32(0x00FFFF);   // on yellow
    return s;
}

class OleContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server as a setup installs it: in the machine, registered.
        std::filesystem::create_directories(machine_.c() / "QMNOTES");
        std::filesystem::copy_file(QMNOTES, machine_.c() / "QMNOTES" / "QMNOTES.EXE");
        ASSERT_TRUE(platform::ole::RegisterServerClass(
            {kNoteClass, "QMnotes.Document.95", "Quenmark Notes 95", "C:\\QMNOTES\\QMNOTES.EXE"}));
        ::unsetenv("TIDEWICK_AUTOMATION");
        ::unsetenv("TIDEWICK_TRACE");
    }
    // The tool's exit status and standard output.
    std::pair<int, std::string> Run(const std::string& args)
    {
        const std::string command = std::string(OLECONTAINER) + " " + args + " 2>&1";
        std::string out;
        FILE* p = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
        const int status = ::pclose(p);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    void WriteNote(const char* name, const std::string& text)
    {
        std::ofstream(machine_.c() / name, std::ios::binary) << NoteStream(text);
    }
    platform::machine::testing::TempMachine machine_;
};

TEST_F(OleContainerTest, EmbedDrawSaveAndReload)
{
    WriteNote("hello.txt", "Hello, container");
    const std::string store = (machine_.dir() / "doc.olc").string();
    auto [status, out] = Run("embed " + store + " QMnotes.Document.95 C:\\hello.txt");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Run("text " + store), std::make_pair(0, std::string("Hello, container\n")));

    // The container file holds the note's own stream, byte for byte.
    auto file = platform::ole::Storage::Read(store);
    ASSERT_TRUE(file);
    auto object = platform::ole::Storage::Parse(*file->Stream("Object"));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object->Stream("CONTENTS"), NoteStream("Hello, container"));

    auto info = Run("info " + store);
    ASSERT_EQ(info.first, 0) << info.second;
    EXPECT_NE(info.second.find("kind embedded\n"), std::string::npos) << info.second;
    EXPECT_NE(info.second.find("class {7A3E51C2-94B8-4F0D-B1C6-2E5D8A9F0437}\n"), std::string::npos);
    EXPECT_NE(info.second.find("picture "), std::string::npos) << "a presentation was kept";

    // Reloaded into a fresh object and drawn stretched into a rectangle.
    const std::string png = (machine_.dir() / "note.png").string();
    auto drawn = Run("draw " + store + " " + png + " --size 240x60");
    ASSERT_EQ(drawn.first, 0) << drawn.second;
    if (const char* keep = std::getenv("OLECONTAINER_KEEP_PNG")) std::filesystem::copy_file(png, keep,
        std::filesystem::copy_options::overwrite_existing);
    const std::string bytes = ReadHostFile(png);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::FILE* identify = ::popen(("identify -format '%w %h' " + png + " 2>&1").c_str(), "r");
    char dims[64] = "";
    if (identify) {
        (void)!std::fgets(dims, sizeof dims, identify);
        ::pclose(identify);
        EXPECT_STREQ(dims, "240 60");
    }

    EXPECT_EQ(Run("update " + store).first, 0);
    EXPECT_EQ(Run("text " + store).second, "Hello, container\n");
}

TEST_F(OleContainerTest, LinkToARangeFollowsTheNote)
{
    WriteNote("abc.txt", "abcdefghij");
    const std::string store = (machine_.dir() / "link.olc").string();
    auto made = Run("link " + store + " QMnotes.Document.95 \"C:\\abc.txt!2 4\"");
    ASSERT_EQ(made.first, 0) << made.second;
    EXPECT_EQ(Run("text " + store).second, "cd\n");
    EXPECT_NE(Run("info " + store).second.find("link C:\\abc.txt!2 4\n"), std::string::npos);

    WriteNote("abc.txt", "ABCDEFGHIJ");
    ASSERT_EQ(Run("update " + store).first, 0);
    EXPECT_EQ(Run("text " + store).second, "CD\n");
}

TEST_F(OleContainerTest, FailuresAreReported)
{
    const std::string store = (machine_.dir() / "x.olc").string();
    EXPECT_EQ(Run("embed " + store + " No.Such.Class C:\\x.txt").first, 1);
    EXPECT_EQ(Run("text " + store).first, 1) << "no container file";
    EXPECT_EQ(Run("draw").first, 2);
    std::ofstream(store) << "TWOLESTG junk";
    auto bad = Run("text " + store);
    EXPECT_EQ(bad.first, 1);
    EXPECT_NE(bad.second.find("olecontainer: "), std::string::npos);
}

}  // namespace
