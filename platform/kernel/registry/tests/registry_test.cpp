// The registry on hive files in a temporary folder: Windows' rules for keys and
// values, the mapping of the predefined keys, and sharing between processes.
#include "registry.h"

#include "locked_file.h"
#include "registry_errors.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::kernel;
using namespace platform::kernel::registry;

namespace {

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    RegistryFiles Files(bool nt = false) const { return {dir_ / "system.reg", dir_ / "user.reg", nt}; }
    std::string SystemText() const { return ReadWholeFile(dir_ / "system.reg").value_or(""); }

    static HKEY Create(Registry& r, HKEY parent, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(r.CreateKey(parent, path, KEY_ALL_ACCESS, &key, disposition), ERROR_SUCCESS) << path;
        return key;
    }
    static void SetString(Registry& r, HKEY key, const char* name, const char* text)
    {
        EXPECT_EQ(r.SetValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1),
                  ERROR_SUCCESS);
    }
    static std::string GetString(Registry& r, HKEY key, const char* name)
    {
        char buffer[256];
        DWORD size = sizeof buffer, type = 0;
        LONG error = r.QueryValue(key, name, &type, reinterpret_cast<LPBYTE>(buffer), &size);
        if (error != ERROR_SUCCESS) return "<error " + std::to_string(error) + ">";
        return std::string(buffer, size);
    }

    test::TempFolder folder_;
    fs::path dir_ = folder_.path();
};

TEST_F(RegistryFixture, KeysMatchWithoutCaseAndKeepTheirCase)
{
    Registry r(Files());
    DWORD disposition = 0;
    HKEY a = Create(r, HKEY_LOCAL_MACHINE, "SOFTWARE\\Tidewick\\Setup", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    HKEY b = Create(r, HKEY_LOCAL_MACHINE, "software\\TIDEWICK\\setup", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    SetString(r, a, "Dir", "C:\\TW");
    EXPECT_EQ(GetString(r, b, "DIR"), std::string("C:\\TW\0", 6));
    HKEY parent = nullptr;
    ASSERT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, "Software\\\\tidewick\\", KEY_READ, &parent), ERROR_SUCCESS);
    char name[16];
    DWORD chars = sizeof name;
    ASSERT_EQ(r.EnumKey(parent, 0, name, &chars), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Setup");
    EXPECT_EQ(chars, 5u);
    EXPECT_NE(SystemText().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tidewick\\Setup]"), std::string::npos);
    for (HKEY k : {a, b, parent}) EXPECT_EQ(r.CloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(r.CloseKey(a), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryFixture, ValueSizesFollowWindows)
{
    Registry r(Files());
    HKEY key = Create(r, HKEY_CURRENT_USER, "Software\\T");
    SetString(r, key, "s", "hello");
    DWORD type = 0, size = 0;
    // No buffer: the size alone.
    EXPECT_EQ(r.QueryValue(key, "s", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // A buffer too small: ERROR_MORE_DATA, the size needed, the buffer untouched.
    char small[3] = {'#', '#', '#'};
    size = sizeof small;
    EXPECT_EQ(r.QueryValue(key, "s", &type, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(small[0], '#');
    // A buffer without its size is refused.
    EXPECT_EQ(r.QueryValue(key, "s", &type, reinterpret_cast<LPBYTE>(small), nullptr), ERROR_INVALID_PARAMETER);

    DWORD ten = 10;
    EXPECT_EQ(r.SetValue(key, "d", REG_DWORD, reinterpret_cast<const BYTE*>(&ten), 4), ERROR_SUCCESS);
    DWORD read = 0;
    size = sizeof read;
    EXPECT_EQ(r.QueryValue(key, "d", &type, reinterpret_cast<LPBYTE>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(read, 10u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

    EXPECT_EQ(r.QueryValue(key, "missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.QueryValue(key, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.DeleteValue(key, "S"), ERROR_SUCCESS);
    EXPECT_EQ(r.DeleteValue(key, "s"), ERROR_FILE_NOT_FOUND);

    // Enumeration: the names in order, then ERROR_NO_MORE_ITEMS.
    char name[8];
    DWORD chars = sizeof name;
    size = sizeof read;
    EXPECT_EQ(r.EnumValue(key, 0, name, &chars, &type, reinterpret_cast<LPBYTE>(&read), &size), ERROR_SUCCESS);
    EXPECT_STREQ(name, "d");
    chars = sizeof name;
    EXPECT_EQ(r.EnumValue(key, 1, name, &chars, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    HKEY software = nullptr;
    ASSERT_EQ(r.OpenKey(HKEY_CURRENT_USER, "Software", KEY_READ, &software), ERROR_SUCCESS);
    char tiny[1];
    chars = sizeof tiny;
    EXPECT_EQ(r.EnumKey(software, 0, tiny, &chars), ERROR_MORE_DATA);
    chars = sizeof name;
    EXPECT_EQ(r.EnumKey(software, 1, name, &chars), ERROR_NO_MORE_ITEMS);

    DWORD subKeys = 9, values = 9, maxName = 0, maxData = 0;
    EXPECT_EQ(r.QueryInfoKey(key, &subKeys, nullptr, &values, &maxName, &maxData), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(maxData, 4u);
}

TEST_F(RegistryFixture, MissingKeysAndBadArguments)
{
    Registry r(Files());
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(r.OpenKey(reinterpret_cast<HKEY>(0x4444), "x", KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(r.CreateKey(HKEY_LOCAL_MACHINE, "\\SOFTWARE", KEY_ALL_ACCESS, &key, nullptr), ERROR_BAD_PATHNAME);
    EXPECT_EQ(r.CreateKey(HKEY_LOCAL_MACHINE, std::string(256, 'k').c_str(), KEY_ALL_ACCESS, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    // The hive roots hold no values.
    EXPECT_EQ(r.SetValue(HKEY_LOCAL_MACHINE, "x", REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing"), ERROR_FILE_NOT_FOUND);

    // A handle whose key another handle deleted.
    HKEY doomed = Create(r, HKEY_LOCAL_MACHINE, "SOFTWARE\\Doomed");
    EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Doomed"), ERROR_SUCCESS);
    EXPECT_EQ(r.SetValue(doomed, "x", REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_KEY_DELETED);
    EXPECT_EQ(r.QueryValue(doomed, "x", nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(r.CloseKey(doomed), ERROR_SUCCESS);
    // Nothing was kept of the failed calls.
    EXPECT_EQ(SystemText().find("Doomed"), std::string::npos);
}

TEST_F(RegistryFixture, DeleteKeyFollowsTheWindowsVersion)
{
    for (bool nt : {false, true}) {
        SCOPED_TRACE(nt ? "NT" : "95");
        fs::remove(dir_ / "system.reg");
        Registry r(Files(nt));
        HKEY leaf = Create(r, HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B\\C");
        r.CloseKey(leaf);
        if (nt) {
            EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A"), ERROR_ACCESS_DENIED);
            EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B\\C"), ERROR_SUCCESS);
            EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B"), ERROR_SUCCESS);
            EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A"), ERROR_SUCCESS);
        } else {
            EXPECT_EQ(r.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\a"), ERROR_SUCCESS);
        }
        HKEY key = nullptr;
        EXPECT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B\\C", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(Registry(Files(nt)).Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\A"), std::nullopt);
    }
}

TEST_F(RegistryFixture, AccessRightsHoldOnNTOnly)
{
    for (bool nt : {false, true}) {
        SCOPED_TRACE(nt ? "NT" : "95");
        Registry r(Files(nt));
        r.CloseKey(Create(r, HKEY_LOCAL_MACHINE, "SOFTWARE\\R"));
        HKEY readOnly = nullptr;
        ASSERT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\R", KEY_READ, &readOnly), ERROR_SUCCESS);
        LONG expected = nt ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
        EXPECT_EQ(r.SetValue(readOnly, "v", REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), expected);
        HKEY sub = nullptr;
        EXPECT_EQ(r.CreateKey(readOnly, "Sub", KEY_ALL_ACCESS, &sub, nullptr), expected);
        r.CloseKey(sub);
        r.CloseKey(readOnly);
    }
}

TEST_F(RegistryFixture, PredefinedKeysMapAsWindowsMapsThem)
{
    for (bool nt : {false, true}) {
        SCOPED_TRACE(nt ? "NT" : "95");
        fs::remove(dir_ / "system.reg");
        fs::remove(dir_ / "user.reg");
        Registry r(Files(nt));
        HKEY ext = Create(r, HKEY_CLASSES_ROOT, ".bmp");
        SetString(r, ext, nullptr, "Vistarow.Picture");
        HKEY viaMachine = nullptr;
        ASSERT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.BMP", KEY_READ, &viaMachine), ERROR_SUCCESS);
        EXPECT_EQ(GetString(r, viaMachine, ""), std::string("Vistarow.Picture\0", 17));

        HKEY user = Create(r, HKEY_CURRENT_USER, "Software\\Tidewick");
        SetString(r, user, "v", "1");
        HKEY viaUsers = nullptr;
        std::string path = std::string(nt ? kNtUserKey : kDefaultUserKey) + "\\Software\\Tidewick";
        ASSERT_EQ(r.OpenKey(HKEY_USERS, path.c_str(), KEY_READ, &viaUsers), ERROR_SUCCESS);
        EXPECT_EQ(GetString(r, viaUsers, "v"), std::string("1\0", 2));
        HKEY defaultUser = nullptr;
        EXPECT_EQ(r.OpenKey(HKEY_USERS, ".Default\\Software\\Tidewick", KEY_READ, &defaultUser),
                  nt ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);

        EXPECT_NE(ReadWholeFile(dir_ / "user.reg").value_or("").find("[HKEY_USERS\\" + path + "]"), std::string::npos);
        std::optional<std::string> exported = r.Export("hkey_classes_root\\.bmp");
        ASSERT_TRUE(exported);
        EXPECT_EQ(*exported, "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.bmp]\r\n@=\"Vistarow.Picture\"\r\n\r\n");
    }
}

TEST_F(RegistryFixture, HivesSurviveAndFollowOtherWriters)
{
    {
        Registry r(Files());
        HKEY key = Create(r, HKEY_LOCAL_MACHINE, "SOFTWARE\\Keep");
        SetString(r, key, "a", "1");
        const BYTE bytes[] = {1, 2, 3};
        EXPECT_EQ(r.SetValue(key, "bin", REG_BINARY, bytes, 3), ERROR_SUCCESS);
        EXPECT_EQ(r.SetValue(key, "exp", REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%WINDIR%"), 9), ERROR_SUCCESS);
    }
    Registry first(Files()), second(Files());
    std::string before = *first.Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\Keep");
    EXPECT_EQ(before, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Keep]\r\n\"a\"=\"1\"\r\n\"bin\"=hex:01,02,03\r\n"
                      "\"exp\"=hex(2):25,57,49,4e,44,49,52,25,00\r\n\r\n");
    // A write of one instance is seen by the other without reopening.
    HKEY key = Create(second, HKEY_LOCAL_MACHINE, "SOFTWARE\\Keep");
    SetString(second, key, "b", "2");
    HKEY same = Create(first, HKEY_LOCAL_MACHINE, "SOFTWARE\\Keep");
    EXPECT_EQ(GetString(first, same, "b"), std::string("2\0", 2));
    // And a write of the first keeps the second's.
    SetString(first, same, "c", "3");
    EXPECT_EQ(GetString(second, key, "b"), std::string("2\0", 2));
    EXPECT_EQ(GetString(second, key, "c"), std::string("3\0", 2));
}

TEST_F(RegistryFixture, TwoProcessesWritingManyKeysLoseNothing)
{
    constexpr int kKeys = 80;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Registry r(Files());
            bool ok = true;
            for (int i = 0; i < kKeys; ++i) {
                std::string path = "SOFTWARE\\P" + std::to_string(p) + "\\K" + std::to_string(i);
                HKEY key = nullptr;
                ok = r.CreateKey(HKEY_LOCAL_MACHINE, path.c_str(), KEY_ALL_ACCESS, &key, nullptr) == ERROR_SUCCESS && ok;
                DWORD n = static_cast<DWORD>(i);
                ok = r.SetValue(key, "n", REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4) == ERROR_SUCCESS && ok;
                r.CloseKey(key);
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Registry r(Files());
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < kKeys; ++i) {
            std::string path = "SOFTWARE\\P" + std::to_string(p) + "\\K" + std::to_string(i);
            HKEY key = nullptr;
            ASSERT_EQ(r.OpenKey(HKEY_LOCAL_MACHINE, path.c_str(), KEY_READ, &key), ERROR_SUCCESS) << path;
            DWORD n = 0, size = 4;
            EXPECT_EQ(r.QueryValue(key, "n", nullptr, reinterpret_cast<LPBYTE>(&n), &size), ERROR_SUCCESS);
            EXPECT_EQ(n, static_cast<DWORD>(i));
            r.CloseKey(key);
        }
    }
}

}  // namespace
