// Program Manager's groups, kept as Program Manager keeps them: progman.ini
// in the Windows directory names one group file a group, and each group
// file holds the group's items. Both are INI text:
//
//   progman.ini                      GROUPNAM.GRP (beside progman.ini)
//   [Groups]                         [Group]
//   Group1=C:\WINDOWS\TIDEWICK.GRP   Name=Tidewick 4.0
//   Group2=C:\WINDOWS\STARTUP.GRP    Items=2
//                                    [Item1]
//                                    Name=Tidewick
//                                    CommandLine="C:\TWWIN40\TW.EXE" /S
//                                    IconPath=C:\TWWIN40\TW.EXE
//                                    IconIndex=0
//                                    X=-1
//                                    Y=-1
//                                    Directory=
//                                    HotKey=
//                                    Minimized=0
//
// A group file is named after the group (its letters and digits, at most 8,
// made unique), never after a path a client sends.
#pragma once

#include "commands.h"

#include <string>
#include <vector>

namespace platform::dde::progman {

struct Item {
    std::string name, commandLine, iconPath, iconIndex, x, y, directory, hotKey, minimized;
};

struct Group {
    std::string name;
    std::string file;  // Windows path of the group file
    std::vector<Item> items;
};

class GroupStore {
public:
    // windowsDir: "C:\WINDOWS"; reads progman.ini and the group files there.
    explicit GroupStore(std::string windowsDir);

    // Carries out one command; false when Program Manager refuses it (an
    // unknown command, a missing group or item, no active group).
    bool Run(const Command& command);
    // The groups' names, each followed by CR LF.
    std::string GroupList() const;
    const std::vector<Group>& Groups() const { return groups_; }
    bool ExitAsked() const { return exitAsked_; }

private:
    bool CreateGroup(const std::vector<std::string>& args);
    bool ShowGroup(const std::vector<std::string>& args);
    bool AddItem(const std::vector<std::string>& args);
    bool RemoveItem(const std::vector<std::string>& args, bool keepPlace);
    bool DeleteGroup(const std::vector<std::string>& args);
    Group* Find(const std::string& name);
    std::string NewGroupFile(const std::string& name) const;
    void SaveIndex() const;
    void SaveGroup(const Group& group) const;
    void Load();

    std::string windowsDir_;
    std::string indexFile_;
    std::vector<Group> groups_;
    int active_ = -1;
    int replacePlace_ = -1;  // where ReplaceItem took an item from, for the next AddItem
    bool exitAsked_ = false;
};

}  // namespace platform::dde::progman
