#include "groups.h"

#include <winbase.h>
#include <winprofile.h>

#include <cctype>
#include <cstring>

namespace platform::dde::progman {

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ReadValue(const std::string& file, const char* section, const char* key)
{
    char buffer[1024] = {};
    GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file.c_str());
    return buffer;
}

void WriteValue(const std::string& file, const std::string& section, const char* key, const std::string& value)
{
    WritePrivateProfileString(section.c_str(), key, value.c_str(), file.c_str());
}

// The file part of a command line: what an item is called when AddItem
// names it not.
std::string ProgramName(const std::string& commandLine)
{
    std::string program = commandLine;
    if (!program.empty() && program[0] == '"') {
        size_t close = program.find('"', 1);
        program = program.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        program = program.substr(0, program.find(' '));
    }
    size_t slash = program.find_last_of("\\:/");
    if (slash != std::string::npos)
        program = program.substr(slash + 1);
    size_t dot = program.rfind('.');
    return dot == std::string::npos || dot == 0 ? program : program.substr(0, dot);
}

}  // namespace

GroupStore::GroupStore(std::string windowsDir)
    : windowsDir_(std::move(windowsDir)), indexFile_(windowsDir_ + "\\progman.ini")
{
    Load();
}

void GroupStore::Load()
{
    for (int n = 1;; ++n) {
        std::string key = "Group" + std::to_string(n);
        std::string file = ReadValue(indexFile_, "Groups", key.c_str());
        if (file.empty())
            break;
        Group group;
        group.file = file;
        group.name = ReadValue(file, "Group", "Name");
        if (group.name.empty())
            continue;
        int count = GetPrivateProfileInt("Group", "Items", 0, file.c_str());
        for (int i = 1; i <= count && i <= 1000; ++i) {
            std::string section = "Item" + std::to_string(i);
            const char* s = section.c_str();
            Item item{ReadValue(file, s, "Name"),      ReadValue(file, s, "CommandLine"), ReadValue(file, s, "IconPath"),
                      ReadValue(file, s, "IconIndex"), ReadValue(file, s, "X"),           ReadValue(file, s, "Y"),
                      ReadValue(file, s, "Directory"), ReadValue(file, s, "HotKey"),      ReadValue(file, s, "Minimized")};
            group.items.push_back(item);
        }
        groups_.push_back(std::move(group));
    }
}

void GroupStore::SaveIndex() const
{
    WritePrivateProfileString("Groups", nullptr, nullptr, indexFile_.c_str());
    for (size_t i = 0; i < groups_.size(); ++i)
        WriteValue(indexFile_, "Groups", ("Group" + std::to_string(i + 1)).c_str(), groups_[i].file);
    WritePrivateProfileString(nullptr, nullptr, nullptr, indexFile_.c_str());
}

void GroupStore::SaveGroup(const Group& group) const
{
    DeleteFile(group.file.c_str());
    WriteValue(group.file, "Group", "Name", group.name);
    WriteValue(group.file, "Group", "Items", std::to_string(group.items.size()));
    for (size_t i = 0; i < group.items.size(); ++i) {
        const Item& item = group.items[i];
        std::string section = "Item" + std::to_string(i + 1);
        WriteValue(group.file, section, "Name", item.name);
        WriteValue(group.file, section, "CommandLine", item.commandLine);
        WriteValue(group.file, section, "IconPath", item.iconPath);
        WriteValue(group.file, section, "IconIndex", item.iconIndex);
        WriteValue(group.file, section, "X", item.x);
        WriteValue(group.file, section, "Y", item.y);
        WriteValue(group.file, section, "Directory", item.directory);
        WriteValue(group.file, section, "HotKey", item.hotKey);
        WriteValue(group.file, section, "Minimized", item.minimized);
    }
    WritePrivateProfileString(nullptr, nullptr, nullptr, group.file.c_str());
}

std::string GroupStore::NewGroupFile(const std::string& name) const
{
    std::string stem;
    for (unsigned char c : name)
        if (std::isalnum(c) && c < 0x80 && stem.size() < 8)
            stem.push_back(static_cast<char>(std::toupper(c)));
    if (stem.empty())
        stem = "GROUP";
    for (int n = 0;; ++n) {
        std::string suffix = n == 0 ? "" : std::to_string(n);
        std::string file = windowsDir_ + "\\" + stem.substr(0, 8 - std::min<size_t>(suffix.size(), 7)) + suffix + ".GRP";
        bool taken = GetFileAttributes(file.c_str()) != INVALID_FILE_ATTRIBUTES;
        for (const Group& g : groups_)
            taken = taken || SameName(g.file, file);
        if (!taken)
            return file;
    }
}

Group* GroupStore::Find(const std::string& name)
{
    for (Group& g : groups_)
        if (SameName(g.name, name))
            return &g;
    return nullptr;
}

bool GroupStore::Run(const Command& c)
{
    if (SameName(c.name, "CreateGroup")) return CreateGroup(c.args);
    if (SameName(c.name, "ShowGroup")) return ShowGroup(c.args);
    if (SameName(c.name, "AddItem")) return AddItem(c.args);
    if (SameName(c.name, "ReplaceItem")) return RemoveItem(c.args, true);
    if (SameName(c.name, "DeleteItem")) return RemoveItem(c.args, false);
    if (SameName(c.name, "DeleteGroup")) return DeleteGroup(c.args);
    if (SameName(c.name, "ExitProgman")) {
        exitAsked_ = true;
        return true;
    }
    return false;
}

bool GroupStore::CreateGroup(const std::vector<std::string>& args)
{
    // The second argument, a group file path, is not taken: the group file's
    // place is Program Manager's own choice.
    if (args.empty() || args.size() > 2 || args[0].empty())
        return false;
    replacePlace_ = -1;
    if (Group* g = Find(args[0])) {
        active_ = static_cast<int>(g - groups_.data());
        return true;
    }
    Group group;
    group.name = args[0];
    group.file = NewGroupFile(group.name);
    groups_.push_back(group);
    active_ = static_cast<int>(groups_.size() - 1);
    SaveGroup(groups_.back());
    SaveIndex();
    return true;
}

bool GroupStore::ShowGroup(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2)
        return false;
    Group* g = Find(args[0]);
    if (!g)
        return false;
    active_ = static_cast<int>(g - groups_.data());
    return true;
}

bool GroupStore::AddItem(const std::vector<std::string>& args)
{
    if (active_ < 0 || args.empty() || args.size() > 9 || args[0].empty())
        return false;
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    Item item{arg(1), arg(0), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7), arg(8)};
    if (item.name.empty())
        item.name = ProgramName(item.commandLine);
    Group& group = groups_[static_cast<size_t>(active_)];
    size_t place = replacePlace_ >= 0 && static_cast<size_t>(replacePlace_) <= group.items.size()
                       ? static_cast<size_t>(replacePlace_)
                       : group.items.size();
    group.items.insert(group.items.begin() + static_cast<std::ptrdiff_t>(place), item);
    replacePlace_ = -1;
    SaveGroup(group);
    return true;
}

bool GroupStore::RemoveItem(const std::vector<std::string>& args, bool keepPlace)
{
    if (active_ < 0 || args.size() != 1)
        return false;
    Group& group = groups_[static_cast<size_t>(active_)];
    for (size_t i = 0; i < group.items.size(); ++i) {
        if (SameName(group.items[i].name, args[0])) {
            group.items.erase(group.items.begin() + static_cast<std::ptrdiff_t>(i));
            replacePlace_ = keepPlace ? static_cast<int>(i) : -1;
            SaveGroup(group);
            return true;
        }
    }
    return false;
}

bool GroupStore::DeleteGroup(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 1)
        return false;
    Group* g = Find(args[0]);
    if (!g)
        return false;
    size_t index = static_cast<size_t>(g - groups_.data());
    DeleteFile(g->file.c_str());
    groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(index));
    if (active_ == static_cast<int>(index))
        active_ = -1;
    else if (active_ > static_cast<int>(index))
        --active_;
    replacePlace_ = -1;
    SaveIndex();
    return true;
}

std::string GroupStore::GroupList() const
{
    std::string list;
    for (const Group& g : groups_)
        list += g.name + "\r\n";
    return list;
}

}  // namespace platform::dde::progman
