#include "engine_testing.h"

#include "crc32.h"
#include "mingw_fixture.h"
#include "xexception.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>

namespace engine_testing {

BOOL TestEngine::ReportItemError(CException* e, LPCTSTR lpszOperation)
{
    std::string text = lpszOperation;
    // The reader's own exceptions are of the family already, as the error report takes them.
    CXException* own = dynamic_cast<CXException*>(e);
    if (CXException* report = own ? own : CXException::FromMfcException(e)) {
        report->LoadMessage();
        text += " ";
        text += static_cast<LPCTSTR>(CXException::s_strMessage);
        if (report != e) report->Delete();
    }
    errors.push_back(text);
    return goOn;
}

EngineTest::EngineTest(platform::machine::WindowsVersion version)
    : MachineTest(platform::machine::MachineOptions{version, 1252})
{
    engine_ = std::make_unique<TestEngine>("C:\\SETUP\\");
}

EngineTest::~EngineTest() { engine_.reset(); }

std::string EngineTest::ReadFile(const std::string& relative) const
{
    return platform::machine::testing::ReadHostFile(Dir() / relative);
}

bool EngineTest::Exists(const std::string& relative) const
{
    return std::filesystem::exists(Dir() / relative);
}

void EngineTest::SetTime(const std::string& relative, long seconds) const
{
    struct utimbuf times {seconds, seconds};
    ::utime((Dir() / relative).c_str(), &times);
}

std::string EngineTest::RegExport(const std::string& key) const
{
    std::string command = std::string(TW_BIN_DIR) + "/tw-reg export '" + key + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

namespace {

void Put(std::string& b, size_t at, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

const std::string kVolumeHeader("mflh\x01\x00\x08\x00", 8);

}  // namespace

std::vector<std::string> ArchiveVolumes(const std::vector<Member>& members, const std::vector<size_t>& cuts)
{
    // Where each member's data lies in the stream, to mark those a cut splits.
    std::string stream;
    std::vector<size_t> headerAt;
    for (const Member& m : members) {
        headerAt.push_back(stream.size());
        std::string h(346, '\0');
        h.replace(0, 4, "mfen");
        Put(h, 4, 1, 2);
        Put(h, 6, 346, 2);
        Put(h, 8, m.time, 4);
        h.replace(16, m.name.size(), m.name);
        Put(h, 276, static_cast<unsigned>(m.data.size()), 4);
        Put(h, 280, static_cast<unsigned>(m.data.size()), 4);
        CCrc32 crc(0);
        crc.Update(reinterpret_cast<const BYTE*>(m.data.data()), static_cast<UINT>(m.data.size()));
        Put(h, 284, crc.m_value, 4);
        Put(h, 292, 2, 4);
        Put(h, 300, m.destination, 2);
        Put(h, 302, m.attributes, 2);
        stream += h + m.data;
    }
    for (size_t cut : cuts)
        for (size_t i = 0; i < members.size(); ++i) {
            size_t dataFrom = headerAt[i] + 346;
            if (cut > dataFrom && cut < dataFrom + members[i].data.size()) Put(stream, headerAt[i] + 304, 1, 2);
        }
    std::vector<std::string> volumes;
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(stream.size());
    for (size_t end : ends) {
        volumes.push_back(kVolumeHeader + stream.substr(from, end - from));
        from = end;
    }
    return volumes;
}

std::string VersionedFile(const std::string& version)
{
    const std::filesystem::path dir = fixture::MakeTempDir();
    const std::string script = "1 VERSIONINFO\nFILEVERSION " + version +
                               "\nPRODUCTVERSION 4,0,0,0\nFILEOS 0x40004\nFILETYPE 2\n"
                               "BEGIN\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x409, 1252\n END\nEND\n";
    std::filesystem::path dll = fixture::LinkDll(dir, "v", script);
    std::string bytes = platform::machine::testing::ReadHostFile(dll);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return bytes;
}

}  // namespace engine_testing

#include <user/automation.h>

namespace engine_testing {

namespace automation = platform::user::automation;

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

void RunScripted(const std::string& script, const std::function<void()>& work)
{
    automation::SetFailureHandler([](int line, const std::string& why) {
        ADD_FAILURE() << "automation line " << line << ": " << why;
        automation::Detach();
        automation::Answer("Cancel");
        automation::Answer("No");
    });
    ASSERT_FALSE(automation::RunScript(script));
    work();
    EXPECT_TRUE(automation::ScriptFinished()) << "the script did not run to its end";
    automation::Detach();
    automation::SetFailureHandler(nullptr);
}

}  // namespace engine_testing
