#include "temp_machine.h"

#include <winbase.h>

#include <machine/metadata.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using platform::machine::testing::TempMachine;
namespace fs = std::filesystem;

namespace {

HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
    return CreateFile(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteText(const char* path, const std::string& text) {
    HANDLE h = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path << " error " << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
    CloseHandle(h);
}

// Runs body in a child process; its exit status is body's result.
int InChild(int (*body)()) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Files, CreateWriteSeekReadAndSize) {
    TempMachine tm;
    HANDLE h = Open("C:\\Data.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 5u);
    EXPECT_STREQ(buf, "world");
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));  // end of file: success, nothing read
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(SetFilePointer(h, -6, nullptr, FILE_END), 5u);
    ASSERT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 5u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(fs::exists(tm.c() / "Data.bin"));
}

TEST(Files, LargeWritesLeaveTheFileItsBytesAndNoMoreRoom) {
    TempMachine tm;
    HANDLE h = Open("C:\\LARGE.BIN", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Large writes at the end, over the middle and past the end after a seek.
    std::string a(600000, 'a'), b(300000, 'b'), c(400000, 'c');
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, a.data(), static_cast<DWORD>(a.size()), &n, nullptr));
    SetFilePointer(h, 100000, nullptr, FILE_BEGIN);
    ASSERT_TRUE(WriteFile(h, b.data(), static_cast<DWORD>(b.size()), &n, nullptr));
    SetFilePointer(h, 1000000, nullptr, FILE_BEGIN);
    ASSERT_TRUE(WriteFile(h, c.data(), static_cast<DWORD>(c.size()), &n, nullptr));
    CloseHandle(h);
    std::string expected = a;
    expected.replace(100000, b.size(), b);
    expected.resize(1000000, '\0');
    expected += c;
    std::ifstream in(tm.c() / "LARGE.BIN", std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(got == expected);
    // The hole stays a hole, and nothing is kept past the end.
    struct stat st {};
    ASSERT_EQ(::stat((tm.c() / "LARGE.BIN").c_str(), &st), 0);
    EXPECT_LE(static_cast<uint64_t>(st.st_blocks) * 512, 600000u + 400000u + 65536u);
}

TEST(Files, DispositionsAndTheirErrors) {
    TempMachine tm;
    WriteText("C:\\A.TXT", "abc");
    struct Case {
        const char* path;
        DWORD disposition;
        bool opens;
        DWORD error;  // after the call
        DWORD sizeAfter;
    } cases[] = {
        {"C:\\A.TXT", CREATE_NEW, false, ERROR_FILE_EXISTS, 3},
        {"C:\\A.TXT", OPEN_EXISTING, true, ERROR_SUCCESS, 3},
        {"C:\\A.TXT", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, 3},
        {"C:\\A.TXT", TRUNCATE_EXISTING, true, ERROR_SUCCESS, 0},
        {"C:\\B.TXT", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, 0},
        {"C:\\NODIR\\B.TXT", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND, 0},
        {"C:\\NODIR\\B.TXT", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, 0},
        {"C:\\B.TXT", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, 0},
        {"C:\\B.TXT", OPEN_ALWAYS, true, ERROR_SUCCESS, 0},
        {"C:\\B.TXT", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, 0},
        {"C:\\WINDOWS", OPEN_EXISTING, false, ERROR_ACCESS_DENIED, 0},
        {"D:\\NEW.TXT", CREATE_NEW, false, ERROR_ACCESS_DENIED, 0},
        {"C:\\BAD|NAME", CREATE_NEW, false, ERROR_INVALID_NAME, 0},
        {"Q:\\X.TXT", CREATE_NEW, false, ERROR_PATH_NOT_FOUND, 0},
    };
    for (const Case& c : cases) {
        HANDLE h = Open(c.path, GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        DWORD error = GetLastError();
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.path << " " << c.disposition;
        EXPECT_EQ(error, c.error) << c.path << " " << c.disposition;
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetFileSize(h, nullptr), c.sizeAfter) << c.path << " " << c.disposition;
            CloseHandle(h);
        }
    }
}

TEST(Files, SecondWriterInAnotherProcessGetsASharingViolation) {
    TempMachine tm;
    WriteText("C:\\SHARED.DAT", "data");
    HANDLE h = Open("C:\\SHARED.DAT", GENERIC_WRITE, FILE_SHARE_READ);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    int writer = InChild([] {
        HANDLE w = Open("C:\\SHARED.DAT", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        return w == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
    });
    EXPECT_EQ(writer, ERROR_SHARING_VIOLATION);
    int reader = InChild([] {
        HANDLE r = Open("C:\\SHARED.DAT", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        return r == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
    });
    EXPECT_EQ(reader, 0);
    // A reader that will not share reading with others is refused too: we read nothing,
    // but we write, and it denies writers.
    int denier = InChild([] {
        HANDLE r = Open("C:\\SHARED.DAT", GENERIC_READ, FILE_SHARE_READ);
        return r == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
    });
    EXPECT_EQ(denier, ERROR_SHARING_VIOLATION);
    int deleter = InChild([] { return DeleteFile("C:\\SHARED.DAT") ? 0 : static_cast<int>(GetLastError()); });
    EXPECT_EQ(deleter, ERROR_SHARING_VIOLATION);
    CloseHandle(h);
    int later = InChild([] {
        HANDLE w = Open("C:\\SHARED.DAT", GENERIC_WRITE, 0);
        return w == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
    });
    EXPECT_EQ(later, 0);
}

TEST(Files, ShareModesHoldWithinOneProcessToo) {
    TempMachine tm;
    WriteText("C:\\ONE.DAT", "x");
    HANDLE a = Open("C:\\ONE.DAT", GENERIC_READ, 0);
    ASSERT_NE(a, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open("C:\\one.dat", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(a);
}

TEST(Files, DeleteOnCloseRemovesTheFile) {
    TempMachine tm;
    HANDLE h = CreateFile("C:\\GONE.TMP", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs::exists(tm.c() / "GONE.TMP"));
    CloseHandle(h);
    EXPECT_FALSE(fs::exists(tm.c() / "GONE.TMP"));
}

TEST(Files, AProgramImageWrittenThroughTheLayerCanBeRunByTheHost) {
    TempMachine tm;
    WriteText("C:\\TOOL.EXE", std::string("\x7F" "ELF", 4) + "rest of the image");
    WriteText("C:\\NOTES.TXT", "plain text");
    auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    EXPECT_EQ(fs::status(tm.c() / "TOOL.EXE").permissions() & exec, exec);
    EXPECT_EQ(fs::status(tm.c() / "NOTES.TXT").permissions() & exec, fs::perms::none);
}

TEST(Files, ReadOnlyFilesCannotBeWrittenOrDeleted) {
    TempMachine tm;
    WriteText("C:\\RO.TXT", "keep");
    ASSERT_TRUE(SetFileAttributes("C:\\RO.TXT", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributes("c:\\ro.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(Open("C:\\RO.TXT", GENERIC_WRITE, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFile("C:\\RO.TXT"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    HANDLE r = Open("C:\\RO.TXT", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_NE(r, INVALID_HANDLE_VALUE);
    CloseHandle(r);
    ASSERT_TRUE(SetFileAttributes("C:\\RO.TXT", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes("C:\\RO.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile("C:\\RO.TXT"));
    EXPECT_EQ(GetFileAttributes("C:\\RO.TXT"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, AttributesOfNewFilesDirectoriesAndTheCdRom) {
    TempMachine tm;
    WriteText("C:\\NEW.TXT", "");
    EXPECT_EQ(GetFileAttributes("C:\\NEW.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes("C:\\WINDOWS"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    std::ofstream(tm.dir() / "cdrom" / "SETUP.INI") << "x";
    EXPECT_EQ(GetFileAttributes("D:\\SETUP.INI"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(DeleteFile("D:\\SETUP.INI"));
}

TEST(Files, TempPath) {
    TempMachine tm;
    char path[MAX_PATH];
    DWORD n = GetTempPath(sizeof path, path);
    EXPECT_STREQ(path, "C:\\WINDOWS\\TEMP\\");
    EXPECT_EQ(n, strlen(path));
    EXPECT_EQ(GetTempPath(3, path), n + 1);  // too small: the size needed
}

TEST(Files, WindowsAndSystemDirectories) {
    TempMachine tm({platform::machine::WindowsVersion::NT4, 1252});
    char buf[MAX_PATH];
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(buf, sizeof buf), 19u);
    EXPECT_STREQ(buf, "C:\\WINDOWS\\SYSTEM32");
    EXPECT_EQ(GetSystemDirectory(buf, 5), 20u);
}

TEST(Files, TimesRoundTripAndCreationFallsBackToTheLastWrite) {
    TempMachine tm;
    WriteText("C:\\T.TXT", "x");
    HANDLE h = Open("C:\\T.TXT", GENERIC_READ | GENERIC_WRITE, 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME write{0xFD727500, 0x01BB91B7}, creation, got;  // 1996-08-24 12:30:10
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &write));
    ASSERT_TRUE(GetFileTime(h, &creation, nullptr, &got));
    EXPECT_EQ(got.dwLowDateTime, write.dwLowDateTime);
    EXPECT_EQ(got.dwHighDateTime, write.dwHighDateTime);
    EXPECT_NE(creation.dwHighDateTime, 0u);
    CloseHandle(h);
    HANDLE r = Open("C:\\T.TXT", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_FALSE(SetFileTime(r, nullptr, nullptr, &write));  // needs write access
    CloseHandle(r);
}

TEST(Files, SwappedDisksShowTheirOwnFiles) {
    TempMachine tm;
    fs::create_directories(tm.dir() / "disk2");
    std::ofstream(tm.dir() / "disk2" / "DISK2.TAG") << "2";
    EXPECT_EQ(GetFileAttributes("A:\\DISK2.TAG"), INVALID_FILE_ATTRIBUTES);
    tm.machine().SwapDisk('a', "disk2");
    EXPECT_NE(GetFileAttributes("A:\\DISK2.TAG"), INVALID_FILE_ATTRIBUTES);
    tm.machine().SwapDisk('A', "");  // the drive is empty
    EXPECT_EQ(GetFileAttributes("A:\\DISK2.TAG"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
}

TEST(Files, HostFilesWithoutWritePermissionAreReadOnly) {
    TempMachine tm;
    std::ofstream(tm.c() / "LOCKED.TXT") << "x";
    fs::permissions(tm.c() / "LOCKED.TXT", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(GetFileAttributes("C:\\LOCKED.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(DeleteFile("C:\\LOCKED.TXT"));
    ASSERT_TRUE(SetFileAttributes("C:\\LOCKED.TXT", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile("C:\\LOCKED.TXT"));
}

TEST(Files, MetadataValuesOfAnyLengthComeBackWhole) {
    // A folder's alias store grows with its names: values past the first,
    // small buffer are read again at their length.
    TempMachine tm;
    fs::path file = tm.c() / "META.TXT";
    std::ofstream(file) << "x";
    for (size_t size : {0u, 1u, 255u, 256u, 257u, 3000u}) {
        std::string value;
        for (size_t i = 0; i < size; ++i) value += static_cast<char>('a' + i % 26);
        ASSERT_TRUE(platform::machine::metadata::Set(file, "probe", value)) << size;
        EXPECT_EQ(platform::machine::metadata::Get(file, "probe"), std::optional<std::string>(value)) << size;
    }
    EXPECT_EQ(platform::machine::metadata::Get(file, "absent"), std::nullopt);
}

TEST(Files, AttributesLiveInTheSidecarWhereTheFileSystemHasNoExtendedAttributes) {
    TempMachine tm;
    platform::machine::metadata::UseSidecarOnly(true);
    WriteText("C:\\SIDE.TXT", "x");
    ASSERT_TRUE(SetFileAttributes("C:\\SIDE.TXT", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_TRUE(fs::exists(tm.dir() / "metadata"));
    // The values follow the file through a rename, and a deleted file's go with it.
    ASSERT_TRUE(MoveFile("C:\\SIDE.TXT", "C:\\MOVED.TXT"));
    EXPECT_EQ(GetFileAttributes("C:\\MOVED.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_FALSE(DeleteFile("C:\\MOVED.TXT"));
    ASSERT_TRUE(SetFileAttributes("C:\\MOVED.TXT", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile("C:\\MOVED.TXT"));
    WriteText("C:\\FRESH.TXT", "y");
    EXPECT_EQ(GetFileAttributes("C:\\FRESH.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    fs::create_directories(tm.c() / "Long Folder Name");
    char shortName[MAX_PATH];
    ASSERT_GT(GetShortPathName("C:\\Long Folder Name", shortName, sizeof shortName), 0u);
    EXPECT_STREQ(shortName, "C:\\LONGFO~1");
    EXPECT_NE(GetFileAttributes("C:\\LONGFO~1"), INVALID_FILE_ATTRIBUTES);
    platform::machine::metadata::UseSidecarOnly(false);
}
