#include "setup_command.h"

#include "macros.h"
#include "owned_list.h"
#include "profile_tree.h"
#include "profile_values.h"

#include <afxwin.h>
#include <winbase.h>

#include <string>
#include <vector>

namespace {

// The command line that the C run-time splits back into exactly these
// arguments: each quoted where it holds a blank, a tab or a quote, or is empty.
std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
            line += argument;
            continue;
        }
        // Inside quotes, backslashes count only before a quote: they are
        // doubled there and before the closing quote, and a quote gets one of its own.
        line += '"';
        size_t backslashes = 0;
        for (char ch : argument) {
            if (ch == '\\') {
                ++backslashes;
                continue;
            }
            if (ch == '"') line.append(backslashes * 2 + 1, '\\');
            else line.append(backslashes, '\\');
            backslashes = 0;
            line += ch;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

}  // namespace

CSetupCommand::CSetupCommand() : m_bSelected(FALSE), m_strOption("-99"), m_bSynchronous(TRUE), m_strStep("copy") {}

CSetupCommand::CSetupCommand(const CSetupCommand& other) : CSetupCommand() { *this = other; }

CSetupCommand& CSetupCommand::operator=(const CSetupCommand& other) {
    if (&other == this) return *this;
    m_bSelected = other.m_bSelected;
    m_strOption = other.m_strOption;
    m_strCommand = other.m_strCommand;
    m_arguments.Append(other.m_arguments);
    m_bSynchronous = other.m_bSynchronous;
    m_strStep = other.m_strStep;
    return *this;
}

void CSetupCommand::ReadFromSection(const CProfileSection& section) {
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey& key = *section.GetNextKey(pos);
        CString value;
        if (!TakeFirstValue(key, value)) continue;
        const CString name = key.GetName();
        if (IsNamed(name, "arg")) m_arguments.Add(value);
        else if (IsNamed(name, "Command")) m_strCommand = value;
        else if (IsNamed(name, "option")) m_strOption = value;
        else if (IsNamed(name, "step")) m_strStep = value;
        else if (IsNamed(name, "synchronous")) m_bSynchronous = IsTrueValue(value);
    }
}

void CSetupCommand::ExpandMacros(const CStringArray& names, const CStringArray& values) {
    m_strCommand = ::ExpandMacros(m_strCommand, names, values);
    for (int i = 0; i < m_arguments.GetSize(); ++i) m_arguments[i] = ::ExpandMacros(m_arguments[i], names, values);
}

void CSetupCommand::Run() const {
    // The synchronous flag and the step are not consulted: every run waits.
    std::vector<std::string> arguments;
    for (int i = 0; i < m_arguments.GetSize(); ++i) arguments.push_back(m_arguments[i].str());
    std::string commandLine = JoinArguments(arguments);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program name goes in separately, so that it is used as written.
    if (!CreateProcess(m_strCommand, commandLine.empty() ? NULL : commandLine.data(), NULL, NULL, FALSE, 0, NULL,
                       NULL, &startup, &process))
        return;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

CSetupCommandList::CSetupCommandList(const CSetupCommandList& other) : CObList() { *this = other; }

CSetupCommandList& CSetupCommandList::operator=(const CSetupCommandList& other) {
    if (&other == this) return *this;
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != NULL;) AddCommand(new CSetupCommand(*other.GetNextCommand(pos)));
    return *this;
}

CSetupCommandList::~CSetupCommandList() { RemoveAll(); }

void CSetupCommandList::AddFromSection(const CProfileSection& section) {
    CSetupCommand* pCommand = new CSetupCommand;
    pCommand->ReadFromSection(section);
    AddCommand(pCommand);
}

CSetupCommand* CSetupCommandList::GetCommandAt(int nIndex) const {
    POSITION pos = FindIndex(nIndex);
    return pos != NULL ? static_cast<CSetupCommand*>(GetAt(pos)) : NULL;
}

void CSetupCommandList::RemoveAll() { DeleteElements(*this); }

void CSetupCommandList::ExpandAll(const CStringArray& names, const CStringArray& values) {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) GetNextCommand(pos)->ExpandMacros(names, values);
}

void CSetupCommandList::SelectByOption(LPCTSTR lpszOption) {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        CSetupCommand* pCommand = GetNextCommand(pos);
        if (pCommand->GetOption() == lpszOption) pCommand->SetSelected(TRUE);
    }
}

void CSetupCommandList::RunSelected(CWnd* pWnd) const {
    for (POSITION pos = GetHeadPosition(); pos != NULL;) {
        const CSetupCommand* pCommand = GetNextCommand(pos);
        if (pCommand->IsSelected()) pCommand->Run();
    }
    if (pWnd != NULL) {
        pWnd->SetFocus();
        pWnd->SetForegroundWindow();
    }
}
