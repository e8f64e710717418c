// The public resource functions: thin entry points over the module table.
#include <winresource.h>

#include <winbase.h>
#include <winerror.h>

#include <resources/module_table.h>
#include <resources/text_codec.h>

#include <cstring>
#include <string>

namespace res = platform::resources;

namespace {

const res::ResEntry* EntryOf(HMODULE module, HRSRC handle)
{
    auto* entry = reinterpret_cast<const res::ResEntry*>(handle);
    if (!entry) return nullptr;
    if (res::OwnsEntry(module, entry)) return entry;
    // Programs pass NULL for a library's resource as often as not; the entry
    // itself says where its bytes are.
    if (module == nullptr)
        for (HMODULE other : res::ResourceModules())
            if (res::OwnsEntry(other, entry)) return entry;
    return nullptr;
}

HRSRC Find(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    if (!type || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    res::Missing missing{};
    const res::ResEntry* entry =
        res::FindEntry(module, res::ResId::FromApi(type), res::ResId::FromApi(name), language, &missing);
    if (!entry) {
        switch (missing) {
        case res::Missing::Module: SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND); break;
        case res::Missing::Type: SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND); break;
        case res::Missing::Name: SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND); break;
        case res::Missing::Language: SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND); break;
        }
    }
    return reinterpret_cast<HRSRC>(const_cast<res::ResEntry*>(entry));
}

}  // namespace

HRSRC WINAPI FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    return Find(hModule, lpType, lpName, 0);
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    const res::ResEntry* entry = EntryOf(hModule, hResInfo);
    if (!entry) return nullptr;
    // The bytes stay in the module's read-only image for as long as it is
    // loaded; the handle is their address, as on Win32.
    return const_cast<BYTE*>(entry->data.data());
}

LPVOID WINAPI LockResource(HGLOBAL hResData)
{
    return hResData;
}

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    const res::ResEntry* entry = EntryOf(hModule, hResInfo);
    return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}

int WINAPI LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer || cchBufferMax <= 0) return 0;
    // A string longer than the buffer is cut to cchBufferMax - 1 bytes.
    std::string out = res::NarrowTextWithin(res::FindString(hInstance, uID), static_cast<size_t>(cchBufferMax - 1));
    std::memcpy(lpBuffer, out.data(), out.size());
    lpBuffer[out.size()] = '\0';
    return static_cast<int>(out.size());
}

BOOL WINAPI EnumResourceNames(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROC lpEnumFunc, LONG_PTR lParam)
{
    if (!lpType || !lpEnumFunc) return FALSE;
    if (hModule == nullptr) hModule = res::ProgramModule();
    std::vector<res::ResId> names = res::ResourceNames(hModule, res::ResId::FromApi(lpType));
    if (names.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    for (const res::ResId& name : names) {
        std::string text;
        LPSTR value;
        if (name.IsId()) {
            value = MAKEINTRESOURCE(name.Id());
        } else {
            text = res::NarrowText(name.Name());
            value = text.data();
        }
        if (!lpEnumFunc(hModule, lpType, value, lParam)) break;
    }
    return TRUE;
}
