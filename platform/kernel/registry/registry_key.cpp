#include "registry_key.h"

#include "name_folding.h"

namespace platform::kernel::registry {


RegistryKey* RegistryKey::Subkey(std::string_view child)
{
    for (auto& key : subkeys)
        if (SameName(key->name, child)) return key.get();
    return nullptr;
}

const RegistryKey* RegistryKey::Subkey(std::string_view child) const
{
    return const_cast<RegistryKey*>(this)->Subkey(child);
}

RegistryKey& RegistryKey::AddSubkey(std::string_view child, bool* created)
{
    RegistryKey* key = Subkey(child);
    if (created) *created = key == nullptr;
    if (key) return *key;
    subkeys.push_back(std::make_unique<RegistryKey>());
    subkeys.back()->name = std::string(child);
    return *subkeys.back();
}

bool RegistryKey::RemoveSubkey(std::string_view child)
{
    for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
        if (SameName((*it)->name, child)) {
            subkeys.erase(it);
            return true;
        }
    }
    return false;
}

const RegistryValue* RegistryKey::Value(std::string_view valueName) const
{
    for (const RegistryValue& value : values)
        if (SameName(value.name, valueName)) return &value;
    return nullptr;
}

void RegistryKey::SetValue(RegistryValue value)
{
    for (RegistryValue& existing : values) {
        if (SameName(existing.name, value.name)) {
            // The value keeps the name it was created with.
            existing.type = value.type;
            existing.data = std::move(value.data);
            return;
        }
    }
    values.push_back(std::move(value));
}

bool RegistryKey::RemoveValue(std::string_view valueName)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (SameName(it->name, valueName)) {
            values.erase(it);
            return true;
        }
    }
    return false;
}

RegistryKey* RegistryKey::Walk(const std::vector<std::string>& path)
{
    RegistryKey* key = this;
    for (const std::string& part : path)
        if (!(key = key->Subkey(part))) return nullptr;
    return key;
}

const RegistryKey* RegistryKey::Walk(const std::vector<std::string>& path) const
{
    return const_cast<RegistryKey*>(this)->Walk(path);
}

std::vector<std::string> SplitKeyPath(std::string_view path)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('\\', pos);
        if (end == std::string_view::npos) end = path.size();
        if (end > pos) parts.emplace_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

}  // namespace platform::kernel::registry
