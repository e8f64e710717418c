// The script's Execute sections: a program the setup could start, with its
// arguments, an option text, the step it belongs to and a wait flag.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CProfileSection;
class CWnd;

class CSetupCommand : public CObject {
public:
    CSetupCommand();
    CSetupCommand(const CSetupCommand& other);
    CSetupCommand& operator=(const CSetupCommand& other);
    ~CSetupCommand() override = default;

    void ReadFromSection(const CProfileSection& section);
    void ExpandMacros(const CStringArray& names, const CStringArray& values);
    // Starts the program at the command path as written (no search along the
    // PATH, no shell) with the arguments as its argument vector, the first in
    // the place of the program's own name, and waits for it to end. A program
    // that cannot be started is passed over.
    void Run() const;

    CString GetOption() const { return m_strOption; }
    CString GetCommand() const { return m_strCommand; }
    const CStringArray& GetArguments() const { return m_arguments; }
    BOOL IsSynchronous() const { return m_bSynchronous; }
    CString GetStep() const { return m_strStep; }
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }

private:
    BOOL m_bSelected;
    CString m_strOption;
    CString m_strCommand;
    CStringArray m_arguments;
    BOOL m_bSynchronous;
    CString m_strStep;
};

class CSetupCommandList : public CObList {
public:
    CSetupCommandList() = default;
    CSetupCommandList(const CSetupCommandList& other);
    CSetupCommandList& operator=(const CSetupCommandList& other);
    ~CSetupCommandList() override;

    void AddFromSection(const CProfileSection& section);
    // The list owns the command from now on.
    void AddCommand(CSetupCommand* pCommand) { AddTail(pCommand); }
    CSetupCommand* GetNextCommand(POSITION& rPosition) const {
        return static_cast<CSetupCommand*>(GetNext(rPosition));
    }
    // The command at a 0-based index, or NULL.
    CSetupCommand* GetCommandAt(int nIndex) const;
    void RemoveAll();

    void ExpandAll(const CStringArray& names, const CStringArray& values);
    // Selects the commands whose option is exactly lpszOption; "0" is no
    // wildcard here, and nothing is ever unselected.
    void SelectByOption(LPCTSTR lpszOption);
    // Runs the selected commands one after the other, then gives pWnd the
    // focus and brings it to the front.
    void RunSelected(CWnd* pWnd) const;
};
