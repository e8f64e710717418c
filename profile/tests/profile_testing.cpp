#include "profile_testing.h"

#include <user/automation.h>

#include <filesystem>
#include <fstream>

namespace automation = platform::user::automation;

std::string ProfileTest::Write(const std::string& name, const std::string& bytes) {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::filesystem::path file = machine_.c() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return "C:\\" + name;
}

std::string ProfileTest::Parse(const std::string& name) {
    CProfileDoc doc(("C:\\" + name).c_str());
    doc.Parse();
    return Render(*doc.GetProfile());
}

std::string Render(const CProfile& profile) {
    std::string out;
    for (POSITION pos = profile.GetHeadPosition(); pos != NULL;) {
        const CProfileSection* pSection = profile.GetNextSection(pos);
        out += "[" + pSection->GetName().str() + "]\n";
        for (POSITION keyPos = pSection->GetHeadPosition(); keyPos != NULL;) {
            const CProfileKey* pKey = pSection->GetNextKey(keyPos);
            out += pKey->GetName().str() + " =";
            for (POSITION valuePos = pKey->GetHeadPosition(); valuePos != NULL;)
                out += " [" + pKey->GetNextValue(valuePos).str() + "]";
            out += "\n";
        }
    }
    return out;
}

std::string Entries(const CStringArray& log) {
    std::string out;
    for (int i = 0; i < log.GetSize(); ++i) out += log[i].str() + "|";
    return out;
}

CProfileSection MakeSection(const std::vector<std::pair<std::string, std::string>>& keys) {
    CProfileSection section("Section");
    for (const auto& [name, value] : keys) {
        CProfileKey* pKey = new CProfileKey(name.c_str());
        pKey->AddValue(value.c_str());
        section.AddKey(pKey);
    }
    return section;
}

namespace {
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}
}  // namespace

void ExpectMessageBoxes(const std::vector<std::string>& texts, const std::function<void()>& work) {
    std::string script;
    for (const std::string& text : texts) script += "wait message\nexpect-message " + Quoted(text) + "\nanswer OK\n";
    automation::SetFailureHandler([](int line, const std::string& why) {
        ADD_FAILURE() << "automation line " << line << ": " << why;
        // Let the program go on rather than wait for a person.
        automation::Answer("OK");
    });
    ASSERT_FALSE(automation::RunScript(script));
    work();
    EXPECT_TRUE(automation::ScriptFinished()) << "fewer message boxes than expected";
    automation::Detach();
    automation::SetFailureHandler(nullptr);
}
