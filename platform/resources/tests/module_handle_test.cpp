#include <winresource.h>

#include <winbase.h>

#include <machine/machine.h>
#include <resources/module_table.h>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

std::string Load(HMODULE module, UINT id)
{
    char buffer[64];
    int n = LoadString(module, id, buffer, sizeof buffer);
    return std::string(buffer, n);
}

HMODULE HandleOf(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) ? static_cast<HMODULE>(info.dli_fbase) : nullptr;
}

TEST(ModuleResources, EachModuleFindsItsOwnByItsHandle)
{
    void* library = dlopen(TW_RESTEST_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto anchor = reinterpret_cast<const void* (*)()>(dlsym(library, "RestestAnchor"));
    ASSERT_NE(anchor, nullptr);
    HMODULE handle = HandleOf(anchor());

    EXPECT_EQ(Load(handle, 1), "Library first");
    EXPECT_EQ(Load(handle, 2001), "Library string 2001");
    EXPECT_EQ(Load(nullptr, 1), "First");
    EXPECT_EQ(Load(nullptr, 2001), "");
    EXPECT_EQ(Load(platform::resources::ProgramModule(), 1), "First");
    EXPECT_EQ(platform::resources::ProgramModule(), HandleOf(reinterpret_cast<const void*>(&Load)));

    // A resource chain searches the program first, then the libraries.
    auto modules = platform::resources::ResourceModules();
    ASSERT_GE(modules.size(), 2u);
    EXPECT_EQ(modules.front(), platform::resources::ProgramModule());
    EXPECT_NE(std::find(modules.begin(), modules.end(), handle), modules.end());

    // Unloading the library takes its resources away.
    ASSERT_EQ(dlclose(library), 0);
    modules = platform::resources::ResourceModules();
    EXPECT_EQ(std::find(modules.begin(), modules.end(), handle), modules.end());
    EXPECT_EQ(Load(handle, 1), "");
}

TEST(ModuleResources, LoadLibraryHandlesFindTheLibrarysResources)
{
    auto system = platform::machine::Machine::Current().ToHost("C:\\WINDOWS\\SYSTEM");
    ASSERT_TRUE(system);
    std::filesystem::copy_file(TW_RESTEST_LIB, *system / "RESTEST.DLL");
    HMODULE library = LoadLibrary("restest.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Load(library, 1), "Library first");
    EXPECT_EQ(GetModuleHandle("RESTEST"), library);
    ASSERT_TRUE(FreeLibrary(library));
    EXPECT_EQ(Load(library, 1), "");
}

}  // namespace
