// One registry file (system.reg or user.reg) and its copy in memory. The copy
// is brought up to date whenever the file has been replaced since it was read,
// and every change is made under the file lock on the newest text and written
// back at once, so processes sharing the file never lose each other's writes.
#pragma once

#include "locked_file.h"
#include "registry_key.h"

#include <windef.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::kernel::registry {

class Hive {
public:
    // Another root name that the file may use for a key of this hive, and the
    // path inside the hive that it stands for.
    struct Alias {
        std::string rootName;
        std::vector<std::string> path;
    };

    Hive(std::filesystem::path file, std::string rootName, std::vector<Alias> aliases);

    const std::string& RootName() const { return rootName_; }
    // The root, up to date with the file.
    const RegistryKey& Read();
    // Runs change on the newest root under the file lock. When it returns
    // ERROR_SUCCESS having set modified, the hive is written back; a failed
    // write undoes the change and gives ERROR_REGISTRY_IO_FAILED.
    LONG Change(const std::function<LONG(RegistryKey& root, bool& modified)>& change);
    // The hive's REGEDIT4 text, as the file holds it.
    std::string Text() const;

private:
    void Load(const std::string& text);

    std::filesystem::path file_;
    std::string rootName_;
    std::vector<Alias> aliases_;
    RegistryKey root_;
    FileStamp stamp_;
    bool loaded_ = false;
};

}  // namespace platform::kernel::registry
