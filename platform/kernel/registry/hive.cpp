#include "hive.h"

#include "name_folding.h"
#include "regedit4.h"
#include "registry_errors.h"

namespace platform::kernel::registry {

Hive::Hive(std::filesystem::path file, std::string rootName, std::vector<Alias> aliases)
    : file_(std::move(file)), rootName_(std::move(rootName)), aliases_(std::move(aliases))
{
    root_.name = rootName_;
}

void Hive::Load(const std::string& text)
{
    root_ = RegistryKey();
    root_.name = rootName_;
    for (Regedit4Key& entry : ParseRegedit4(text)) {
        std::vector<std::string> parts = SplitKeyPath(entry.name);
        if (parts.empty()) continue;
        std::vector<std::string> path;
        if (!SameName(parts.front(), rootName_)) {
            const Alias* alias = nullptr;
            for (const Alias& a : aliases_)
                if (SameName(parts.front(), a.rootName)) alias = &a;
            // A key of another hive does not belong in this file.
            if (!alias) continue;
            path = alias->path;
        }
        path.insert(path.end(), parts.begin() + 1, parts.end());
        RegistryKey* key = &root_;
        for (const std::string& part : path) key = &key->AddSubkey(part);
        for (RegistryValue& value : entry.values) key->SetValue(std::move(value));
    }
}

const RegistryKey& Hive::Read()
{
    FileStamp now = StampOf(file_);
    if (!loaded_ || now != stamp_) {
        Load(ReadWholeFile(file_).value_or(std::string()));
        stamp_ = now;
        loaded_ = true;
    }
    return root_;
}

LONG Hive::Change(const std::function<LONG(RegistryKey& root, bool& modified)>& change)
{
    LONG result = ERROR_SUCCESS;
    bool written = false;
    bool ok = EditFileLocked(file_, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
        FileStamp now = StampOf(file_);
        if (!loaded_ || now != stamp_) {
            Load(text.value_or(std::string()));
            stamp_ = now;
            loaded_ = true;
        }
        bool modified = false;
        result = change(root_, modified);
        if (result != ERROR_SUCCESS || !modified) return std::nullopt;
        written = true;
        return Text();
    }, Durability::Fsync, &stamp_);
    if (!ok) {
        // What is in memory may hold a change the file does not: read it again.
        loaded_ = false;
        return written || result == ERROR_SUCCESS ? ERROR_REGISTRY_IO_FAILED : result;
    }
    return result;
}

std::string Hive::Text() const
{
    std::string out(kRegedit4Header);
    out += "\r\n";
    FormatRegedit4(root_, rootName_, false, out);
    out += "\r\n";
    return out;
}

}  // namespace platform::kernel::registry
