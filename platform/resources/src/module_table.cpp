#include <resources/module_table.h>

#include <resources/module_registration.h>

#include <winbase.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace platform::resources {
namespace {

constexpr WORD kStringTableType = 6;
constexpr UINT kStringsPerBlock = 16;

struct ModuleIndex {
    HMODULE handle = nullptr;
    std::vector<const unsigned char*> streams;
    std::deque<ResEntry> entries;  // a deque, so that entries never move (HRSRC)
    std::map<std::pair<ResId, ResId>, std::vector<const ResEntry*>> byTypeAndName;
};

struct Registry {
    std::shared_mutex mutex;
    std::vector<std::unique_ptr<ModuleIndex>> modules;  // in load order
};

Registry& TheRegistry()
{
    // Built on first use: registrations run from static constructors of modules
    // whose order against this file's is unknown.
    static Registry* registry = new Registry;
    return *registry;
}

HMODULE HandleOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

// module NULL: the program.
ModuleIndex* FindModuleLocked(Registry& registry, HMODULE module)
{
    if (module == nullptr) module = ProgramModule();
    if (module == nullptr) return nullptr;
    for (auto& index : registry.modules)
        if (index->handle == module) return index.get();
    return nullptr;
}

}  // namespace

ModuleRegistration::ModuleRegistration(const unsigned char* stream, size_t size) : stream_(stream)
{
    HMODULE handle = HandleOf(stream);
    ResParseResult parsed = ParseResStream({stream, size});
    if (!parsed.Ok())
        std::fprintf(stderr, "resources: the stream of module %p is damaged (%s)\n", static_cast<void*>(handle), parsed.error.c_str());

    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    ModuleIndex* index = handle ? FindModuleLocked(registry, handle) : nullptr;
    if (!index) {
        registry.modules.push_back(std::make_unique<ModuleIndex>());
        index = registry.modules.back().get();
        index->handle = handle;
    }
    index->streams.push_back(stream);
    for (ResEntry& entry : parsed.entries) {
        index->entries.push_back(std::move(entry));
        const ResEntry* stored = &index->entries.back();
        index->byTypeAndName[{stored->type, stored->name}].push_back(stored);
    }
}

ModuleRegistration::~ModuleRegistration()
{
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    auto& modules = registry.modules;
    modules.erase(std::remove_if(modules.begin(), modules.end(),
                                 [this](const std::unique_ptr<ModuleIndex>& index) {
                                     auto& s = index->streams;
                                     return std::find(s.begin(), s.end(), stream_) != s.end();
                                 }),
                  modules.end());
}

HMODULE ProgramModule()
{
    return GetModuleHandle(nullptr);
}

std::vector<HMODULE> ResourceModules()
{
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    std::vector<HMODULE> handles;
    HMODULE program = ProgramModule();
    for (auto& index : registry.modules)
        if (index->handle == program) handles.push_back(program);
    for (auto& index : registry.modules)
        if (index->handle != program) handles.push_back(index->handle);
    return handles;
}

const ResEntry* FindEntry(HMODULE module, const ResId& type, const ResId& name, WORD language, Missing* why)
{
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    auto fail = [why](Missing missing) -> const ResEntry* {
        if (why) *why = missing;
        return nullptr;
    };
    ModuleIndex* index = FindModuleLocked(registry, module);
    if (!index) return fail(Missing::Module);
    auto& table = index->byTypeAndName;
    auto it = table.find({type, name});
    if (it == table.end()) {
        // Ids sort first and id 0 names nothing, so the first key of a type is
        // at or after (type, 0).
        auto first = table.lower_bound({type, ResId(WORD{0})});
        return fail(first != table.end() && first->first.first == type ? Missing::Name : Missing::Type);
    }
    const ResEntry* entry = SelectLanguage(it->second, language);
    return entry ? entry : fail(Missing::Language);
}

std::optional<std::span<const BYTE>> FindResourceData(HMODULE module, LPCSTR type, LPCSTR name)
{
    if (!type || !name) return std::nullopt;
    const ResEntry* entry = FindEntry(module, ResId::FromApi(type), ResId::FromApi(name));
    if (!entry) return std::nullopt;
    return entry->data;
}

bool OwnsEntry(HMODULE module, const ResEntry* entry)
{
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    ModuleIndex* index = FindModuleLocked(registry, module);
    if (!index || !entry) return false;
    return std::any_of(index->entries.begin(), index->entries.end(), [entry](const ResEntry& e) { return &e == entry; });
}

std::vector<ResId> ResourceNames(HMODULE module, const ResId& type)
{
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    std::vector<ResId> names;
    ModuleIndex* index = FindModuleLocked(registry, module);
    if (!index) return names;
    for (auto& [key, entries] : index->byTypeAndName)
        if (key.first == type) names.push_back(key.second);
    return names;
}

std::u16string FindString(HMODULE module, UINT id)
{
    // Ids are 16-bit; the block of id n is n / 16 + 1, and its n % 16-th string.
    WORD id16 = static_cast<WORD>(id);
    const ResEntry* block = FindEntry(module, ResId(kStringTableType), ResId(static_cast<WORD>(id16 / kStringsPerBlock + 1)));
    if (!block) return {};
    return StringOfBlock(block->data, id16 % kStringsPerBlock);
}

}  // namespace platform::resources
