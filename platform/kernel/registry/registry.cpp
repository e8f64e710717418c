#include "registry.h"

#include "name_folding.h"
#include "regedit4.h"
#include "registry_errors.h"

#include <algorithm>
#include <cstring>

namespace platform::kernel::registry {

namespace {

constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kClassesRoot = "HKEY_CLASSES_ROOT";
constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";
constexpr std::string_view kUsers = "HKEY_USERS";
const std::vector<std::string> kClassesPath = {"SOFTWARE", "Classes"};

// What a predefined key reads as before anything has made it.
const RegistryKey kNotMade;

// Key names longer than this are refused, as Windows refuses them.
constexpr size_t kMaxKeyName = 255;

// A subkey argument split into its names; ERROR_BAD_PATHNAME for a path from
// the root, which the registry functions do not take.
LONG SplitSubKey(LPCSTR subKey, std::vector<std::string>& parts)
{
    parts.clear();
    if (!subKey) return ERROR_SUCCESS;
    if (subKey[0] == '\\') return ERROR_BAD_PATHNAME;
    parts = SplitKeyPath(subKey);
    for (const std::string& part : parts)
        if (part.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}

std::string_view ValueName(LPCSTR name) { return name ? std::string_view(name) : std::string_view(); }

// Copies bytes into a caller's buffer by Windows' size rules: the size is
// always reported, and a buffer too small gets ERROR_MORE_DATA and no bytes.
LONG CopyData(const std::string& bytes, LPBYTE data, LPDWORD size)
{
    if (data && !size) return ERROR_INVALID_PARAMETER;
    DWORD need = static_cast<DWORD>(bytes.size());
    if (data) {
        if (*size < need) {
            *size = need;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, bytes.data(), need);
    }
    if (size) *size = need;
    return ERROR_SUCCESS;
}

// A name into a character buffer of *chars (NUL included); on success *chars
// is the length without the NUL.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD chars)
{
    if (!buffer || !chars) return ERROR_INVALID_PARAMETER;
    if (*chars < name.size() + 1) return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *chars = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

RegistryKey* MakePath(RegistryKey& root, const std::vector<std::string>& path)
{
    RegistryKey* key = &root;
    for (const std::string& part : path) key = &key->AddSubkey(part);
    return key;
}

}  // namespace

Registry::Registry(const RegistryFiles& files)
    : nt_(files.windowsNT),
      classesOnly_(files.classesOnly),
      system_(files.system, std::string(kLocalMachine), {{std::string(kClassesRoot), kClassesPath}}),
      user_(files.user, std::string(kUsers),
            {{std::string(kCurrentUser), {std::string(files.windowsNT ? kNtUserKey : kDefaultUserKey)}}}),
      userKey_(files.windowsNT ? kNtUserKey : kDefaultUserKey)
{
}

std::optional<Registry::Location> Registry::Resolve(HKEY key)
{
    uintptr_t id = reinterpret_cast<uintptr_t>(key);
    if (classesOnly_ && (key == HKEY_LOCAL_MACHINE || key == HKEY_USERS || key == HKEY_CURRENT_USER))
        return std::nullopt;
    if (key == HKEY_LOCAL_MACHINE) return Location{&system_, {}, KEY_ALL_ACCESS, true};
    if (key == HKEY_CLASSES_ROOT) return Location{&system_, kClassesPath, KEY_ALL_ACCESS, true};
    if (key == HKEY_USERS) return Location{&user_, {}, KEY_ALL_ACCESS, true};
    if (key == HKEY_CURRENT_USER) return Location{&user_, {userKey_}, KEY_ALL_ACCESS, true};
    auto it = handles_.find(id);
    if (it == handles_.end()) return std::nullopt;
    return it->second;
}

std::optional<Registry::Location> Registry::ResolveRoot(std::string_view rootName, std::string* canonical)
{
    for (auto [name, key] : {std::pair{kLocalMachine, HKEY_LOCAL_MACHINE}, std::pair{kClassesRoot, HKEY_CLASSES_ROOT},
                             std::pair{kUsers, HKEY_USERS}, std::pair{kCurrentUser, HKEY_CURRENT_USER}}) {
        if (SameName(rootName, name)) {
            *canonical = std::string(name);
            return Resolve(key);
        }
    }
    return std::nullopt;
}

bool Registry::Allowed(const Location& at, REGSAM right) const
{
    // Windows 95 keeps no access rights on keys; NT grants what the handle asked for.
    return !nt_ || (at.access & right) == right;
}

HKEY Registry::NewHandle(Location at, REGSAM access)
{
    uintptr_t id = nextHandle_;
    nextHandle_ += 4;
    at.access = access;
    at.predefined = false;
    handles_[id] = std::move(at);
    return reinterpret_cast<HKEY>(id);
}

const RegistryKey* Registry::ReadKey(HKEY key, REGSAM right, LONG* error)
{
    std::optional<Location> at = Resolve(key);
    if (!at) {
        *error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    if (!Allowed(*at, right)) {
        *error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    const RegistryKey* found = at->hive->Read().Walk(at->path);
    if (!found && at->predefined) return &kNotMade;
    if (!found) *error = ERROR_KEY_DELETED;
    return found;
}

LONG Registry::CreateKey(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result, LPDWORD disposition)
{
    std::lock_guard lock(mutex_);
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::optional<Location> at = Resolve(key);
    if (!at) return ERROR_INVALID_HANDLE;
    std::vector<std::string> parts;
    if (LONG error = SplitSubKey(subKey, parts)) return error;
    if (!parts.empty() && !Allowed(*at, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    bool created = false;
    LONG error = at->hive->Change([&](RegistryKey& root, bool& modified) -> LONG {
        RegistryKey* base = root.Walk(at->path);
        if (!base && !at->predefined) return ERROR_KEY_DELETED;
        if (!base) {
            base = MakePath(root, at->path);
            modified = true;
        }
        for (const std::string& part : parts) base = &base->AddSubkey(part, &created);
        modified = modified || created;
        return ERROR_SUCCESS;
    });
    if (error) return error;
    Location target = *at;
    target.path.insert(target.path.end(), parts.begin(), parts.end());
    *result = NewHandle(std::move(target), access);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG Registry::OpenKey(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result)
{
    std::lock_guard lock(mutex_);
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::optional<Location> at = Resolve(key);
    if (!at) return ERROR_INVALID_HANDLE;
    std::vector<std::string> parts;
    if (LONG error = SplitSubKey(subKey, parts)) return error;
    at->path.insert(at->path.end(), parts.begin(), parts.end());
    // A predefined key itself always opens, made or not.
    if (!(at->predefined && parts.empty()) && !at->hive->Read().Walk(at->path))
        return parts.empty() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
    *result = NewHandle(std::move(*at), access);
    return ERROR_SUCCESS;
}

LONG Registry::CloseKey(HKEY key)
{
    std::lock_guard lock(mutex_);
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT || key == HKEY_USERS || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    return handles_.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG Registry::SetValue(HKEY key, LPCSTR valueName, DWORD type, const BYTE* data, DWORD size)
{
    std::lock_guard lock(mutex_);
    std::optional<Location> at = Resolve(key);
    if (!at) return ERROR_INVALID_HANDLE;
    if (!Allowed(*at, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    if (!data && size > 0) return ERROR_INVALID_PARAMETER;
    if (classesOnly_ && (!ValueName(valueName).empty() || type != REG_SZ)) return ERROR_INVALID_PARAMETER;
    // The hive roots hold keys only.
    if (at->path.empty()) return ERROR_ACCESS_DENIED;
    RegistryValue value{std::string(ValueName(valueName)), type,
                        std::string(reinterpret_cast<const char*>(data), data ? size : 0)};
    return at->hive->Change([&](RegistryKey& root, bool& modified) -> LONG {
        RegistryKey* target = root.Walk(at->path);
        if (!target && !at->predefined) return ERROR_KEY_DELETED;
        if (!target) target = MakePath(root, at->path);
        const RegistryValue* old = target->Value(value.name);
        modified = !old || old->type != value.type || old->data != value.data;
        if (modified) target->SetValue(std::move(value));
        return ERROR_SUCCESS;
    });
}

LONG Registry::QueryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data, LPDWORD size)
{
    std::lock_guard lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* target = ReadKey(key, KEY_QUERY_VALUE, &error);
    if (!target) return error;
    const RegistryValue* value = target->Value(ValueName(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    return CopyData(value->data, data, size);
}

LONG Registry::DeleteValue(HKEY key, LPCSTR valueName)
{
    std::lock_guard lock(mutex_);
    std::optional<Location> at = Resolve(key);
    if (!at) return ERROR_INVALID_HANDLE;
    if (!Allowed(*at, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return at->hive->Change([&](RegistryKey& root, bool& modified) -> LONG {
        RegistryKey* target = root.Walk(at->path);
        if (!target) return at->predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        modified = target->RemoveValue(ValueName(valueName));
        return modified ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG Registry::DeleteKey(HKEY key, LPCSTR subKey)
{
    std::lock_guard lock(mutex_);
    std::optional<Location> at = Resolve(key);
    if (!at) return ERROR_INVALID_HANDLE;
    std::vector<std::string> parts;
    if (LONG error = SplitSubKey(subKey, parts)) return error;
    // Deleting needs a subkey to name: the key of the handle itself stays.
    if (parts.empty()) return ERROR_INVALID_PARAMETER;
    return at->hive->Change([&](RegistryKey& root, bool& modified) -> LONG {
        RegistryKey* base = root.Walk(at->path);
        if (!base) return at->predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        std::vector<std::string> parentPath(parts.begin(), parts.end() - 1);
        RegistryKey* parent = base->Walk(parentPath);
        RegistryKey* victim = parent ? parent->Subkey(parts.back()) : nullptr;
        if (!victim) return ERROR_FILE_NOT_FOUND;
        // Windows NT deletes only a key without subkeys; Windows 95 takes the
        // whole subtree with it.
        if (nt_ && !victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
        parent->RemoveSubkey(parts.back());
        modified = true;
        return ERROR_SUCCESS;
    });
}

LONG Registry::EnumKey(HKEY key, DWORD index, LPSTR name, LPDWORD nameChars)
{
    std::lock_guard lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* target = ReadKey(key, KEY_ENUMERATE_SUB_KEYS, &error);
    if (!target) return error;
    if (index >= target->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    return CopyName(target->subkeys[index]->name, name, nameChars);
}

LONG Registry::EnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameChars, LPDWORD type, LPBYTE data,
                         LPDWORD size)
{
    std::lock_guard lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* target = ReadKey(key, KEY_QUERY_VALUE, &error);
    if (!target) return error;
    if (index >= target->values.size()) return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = target->values[index];
    if (LONG nameError = CopyName(value.name, name, nameChars)) return nameError;
    if (type) *type = value.type;
    return CopyData(value.data, data, size);
}

LONG Registry::QueryInfoKey(HKEY key, LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD values,
                            LPDWORD maxValueNameLen, LPDWORD maxValueLen)
{
    std::lock_guard lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* target = ReadKey(key, KEY_QUERY_VALUE, &error);
    if (!target) return error;
    size_t longestKey = 0, longestName = 0, longestData = 0;
    for (const auto& sub : target->subkeys) longestKey = std::max(longestKey, sub->name.size());
    for (const RegistryValue& value : target->values) {
        longestName = std::max(longestName, value.name.size());
        longestData = std::max(longestData, value.data.size());
    }
    if (subKeys) *subKeys = static_cast<DWORD>(target->subkeys.size());
    if (maxSubKeyLen) *maxSubKeyLen = static_cast<DWORD>(longestKey);
    if (values) *values = static_cast<DWORD>(target->values.size());
    if (maxValueNameLen) *maxValueNameLen = static_cast<DWORD>(longestName);
    if (maxValueLen) *maxValueLen = static_cast<DWORD>(longestData);
    return ERROR_SUCCESS;
}

std::optional<std::string> Registry::Export(std::string_view fullName)
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> parts = SplitKeyPath(fullName);
    if (parts.empty()) return std::nullopt;
    std::string name;
    std::optional<Location> at = ResolveRoot(parts.front(), &name);
    if (!at) return std::nullopt;
    const RegistryKey* key = at->hive->Read().Walk(at->path);
    // An empty predefined key still exports, as a key without values.
    if (!key && parts.size() == 1) key = &kNotMade;
    for (size_t i = 1; key && i < parts.size(); ++i) {
        key = key->Subkey(parts[i]);
        if (key) name += "\\" + key->name;
    }
    if (!key) return std::nullopt;
    std::string out(kRegedit4Header);
    out += "\r\n";
    FormatRegedit4(*key, name, parts.size() > 1 || !key->values.empty(), out);
    out += "\r\n";
    return out;
}

std::string Registry::ExportAll()
{
    std::lock_guard lock(mutex_);
    std::string out(kRegedit4Header);
    out += "\r\n";
    FormatRegedit4(system_.Read(), system_.RootName(), false, out);
    FormatRegedit4(user_.Read(), user_.RootName(), false, out);
    out += "\r\n";
    return out;
}

}  // namespace platform::kernel::registry
