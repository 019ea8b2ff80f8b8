// Windows files: the same bytes and messages as on Linux, through wide-character paths; the
// temporary files of killed saves removed, the lock of a file's update, a full disk's reason;
// the settings file beside a program in such a folder, or under %APPDATA% for the installed
// copy; standard input read as a list file is.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "core/text/Text.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Installation.h"

namespace fs = std::filesystem;
using namespace pressark;
using platform::win32::Win32Files;
using platform::win32::Win32Installation;
using text::Failure;

class Win32FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // A name outside the ANSI code page: only the wide API reaches it.
        dir = fs::temp_directory_path() /
              (L"pressark-\u0436\u00e9-" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const wchar_t* name) {
        return platform::win32::narrow((dir / name).wstring());
    }
    static std::string bytesOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string failureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const Failure& e) {
            return e.what();
        }
        return "(no failure)";
    }

    fs::path dir;
    Win32Files files;
};

TEST_F(Win32FilesTest, ReplacesWholeAndReadsBackLineByLine) {
    const std::string list = path(L"list.csv");
    files.replaceFile(list, "old\r\n");
    const std::string bytes = std::string("100;200;Left Click;50\r\n7;8;Right Click;0\r\n") +
                              "\xe9\r\n" + std::string("x\0y", 3);
    files.replaceFile(list, bytes);
    EXPECT_EQ(bytesOf(dir / L"list.csv"), bytes);  // single bytes, no translation
    EXPECT_EQ(files.loadLines(list), (std::vector<std::string>{"100;200;Left Click;50",
                                                               "7;8;Right Click;0", "\xe9", "x"}));
    EXPECT_EQ(files.readSmallFile(list), bytes);  // whole, past the NUL
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Win32FilesTest, FailuresNameTheFullPathAndTheSystemReason) {
    const std::string missing = path(L"missing.csv");
    EXPECT_EQ(failureOf([&] {
                  files.loadLines(missing);
              }).rfind("Cannot open file \"" + missing + "\". ", 0),
              0u);
    EXPECT_EQ(files.readSmallFile(missing), std::nullopt);

    // A read-only file is never replaced, and stays as it was.
    const std::string locked = path(L"locked.csv");
    files.replaceFile(locked, "old\r\n");
    SetFileAttributesW((dir / L"locked.csv").c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string why = failureOf([&] { files.replaceFile(locked, "new\r\n"); });
    EXPECT_EQ(why.rfind("Cannot create file \"" + locked + "\". ", 0), 0u) << why;
    EXPECT_GT(why.size(), ("Cannot create file \"" + locked + "\". ").size() + 1);
    EXPECT_EQ(bytesOf(dir / L"locked.csv"), "old\r\n");
    SetFileAttributesW((dir / L"locked.csv").c_str(), FILE_ATTRIBUTE_NORMAL);

    // A folder is neither read nor replaced.
    fs::create_directory(dir / L"folder.csv");
    EXPECT_NE(failureOf([&] { files.loadLines(path(L"folder.csv")); }), "(no failure)");
    EXPECT_NE(failureOf([&] { files.replaceFile(path(L"folder.csv"), "x"); }), "(no failure)");
}

TEST_F(Win32FilesTest, AFileAnotherProgramHoldsOpenGivesTheSharingViolation) {
    const std::string list = path(L"held.csv");
    files.replaceFile(list, "1;2;Single left click;0\r\n");
    const std::string sharing = platform::win32::systemReason(ERROR_SHARING_VIOLATION);
    ASSERT_NE(sharing, platform::win32::systemReason(ERROR_ACCESS_DENIED));
    {
        // Being written, with reading allowed: not read half-done.
        const HANDLE writer =
            CreateFileW((dir / L"held.csv").c_str(), GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(writer, INVALID_HANDLE_VALUE);
        const std::string why = failureOf([&] { files.loadLines(list); });
        CloseHandle(writer);
        EXPECT_EQ(why, "Cannot open file \"" + list + "\". " + sharing);
    }
    {
        // Open for reading elsewhere, as an editor keeps it: read, but not replaced.
        const HANDLE reader = CreateFileW((dir / L"held.csv").c_str(), GENERIC_READ,
                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        EXPECT_EQ(files.loadLines(list), std::vector<std::string>{"1;2;Single left click;0"});
        const std::string why = failureOf([&] { files.replaceFile(list, "new\r\n"); });
        CloseHandle(reader);
        EXPECT_EQ(why, "Cannot create file \"" + list + "\". " + sharing);
    }
    EXPECT_EQ(bytesOf(dir / L"held.csv"), "1;2;Single left click;0\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "nothing is left beside it";
}

// A save killed before its move leaves "<name>.pressark-<id>.tmp": the next save of the same
// file removes it, but not one a save still writes (open without sharing), nor a folder, nor
// a name of another pattern.
TEST_F(Win32FilesTest, TheNextSaveRemovesTheTemporaryFilesOfKilledSaves) {
    const std::string list = path(L"list.csv");
    files.replaceFile(list, "old\r\n");
    const auto make = [&](const wchar_t* name) { std::ofstream(dir / name) << "left"; };
    make(L"list.csv.pressark-4242.tmp");
    make(L"list.csv.pressark-77.tmp");
    make(L"list.csv.pressark-12.tmp");
    const HANDLE writing = CreateFileW((dir / L"list.csv.pressark-12.tmp").c_str(), GENERIC_WRITE,
                                       0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    fs::create_directory(dir / L"list.csv.pressark-9.tmp");
    make(L"list.csv.pressark-x1.tmp");
    make(L"other.csv.pressark-5.tmp");

    files.replaceFile(list, "new\r\n");
    CloseHandle(writing);
    EXPECT_EQ(bytesOf(dir / L"list.csv"), "new\r\n");
    EXPECT_FALSE(fs::exists(dir / L"list.csv.pressark-4242.tmp"));
    EXPECT_FALSE(fs::exists(dir / L"list.csv.pressark-77.tmp"));
    for (const wchar_t* kept : {L"list.csv.pressark-12.tmp", L"list.csv.pressark-9.tmp",
                                L"list.csv.pressark-x1.tmp", L"other.csv.pressark-5.tmp"})
        EXPECT_TRUE(fs::exists(dir / kept)) << platform::win32::narrow(kept) << " was removed";
}

// Another copy holding the file's lock is waited for a while; then the update fails and says so.
TEST_F(Win32FilesTest, ALockHeldForSecondsIsReported) {
    const std::string ini = path(L"pressark.ini");
    const auto held = files.lockForUpdate(ini);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(failureOf([&] { files.lockForUpdate(ini); }),
              "Cannot create file \"" + ini +
                  "\". Another Pressark has kept the file locked for 2 seconds (" + ini +
                  ".lock).");
    EXPECT_NE(files.lockForUpdate(path(L"other.ini")), nullptr) << "another file's lock";
}

// A save onto a full disk says the system's reason. The folder comes from the test's script,
// a tiny file system where one can be mounted.
TEST_F(Win32FilesTest, AFullDiskIsReportedWithTheSystemsReason) {
    const char* full = std::getenv("PRESSARK_FULL_FOLDER");
    if (!full || !*full) GTEST_SKIP() << "no small file system to fill (PRESSARK_FULL_FOLDER)";
    const std::string list = std::string(full) + "\\list.csv";
    files.replaceFile(list, "old\r\n");
    EXPECT_EQ(failureOf([&] { files.replaceFile(list, std::string(1 << 20, 'x')); }),
              "Stream write error. " + platform::win32::systemReason(ERROR_DISK_FULL));
    EXPECT_EQ(bytesOf(fs::path(platform::win32::wide(list))), "old\r\n");
    DeleteFileW(platform::win32::wide(list).c_str());
}

TEST_F(Win32FilesTest, SettingsBesideTheProgramAndTheBuildsVersionWithoutAResource) {
    // No pressark.exe is ever created in the folder, so there is no version resource to read and
    // the version passed in comes back. The settings path keeps the program's folder and base
    // name, with .ini in place of .exe.
    Win32Installation installation(path(L"pressark.exe"), "9.8.7.6");
    EXPECT_EQ(installation.settingsPath(), path(L"pressark.ini"));
    EXPECT_EQ(installation.programVersion(), "9.8.7.6");
}

TEST_F(Win32FilesTest, TheInstalledCopyKeepsItsSettingsInAppData) {
    // The name the installer writes beside the program.
    std::ofstream(dir / L"pressark-installed.txt") << "installed\r\n";
    Win32Installation installation(path(L"pressark.exe"), "");
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_TRUE(appData);
    EXPECT_EQ(installation.settingsPath(),
              platform::win32::narrow(std::wstring(appData) + L"\\Pressark\\pressark.ini"));
}

// pressark --play -: what a pipe carries until its writer closes it, in pieces larger than one
// read, cut at the first NUL; no standard input at all is reported.
TEST_F(Win32FilesTest, StandardInputIsReadToTheEndOfItsPipe) {
    const std::string row = "100;200;Single left click;0";
    std::string sent;
    for (int i = 0; i < 10000; ++i) sent += row + "\r\n";  // about 290 KB
    sent += std::string("last\0after", 10);
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    std::thread writer([&] {
        DWORD n = 0;
        WriteFile(writeEnd, sent.data(), static_cast<DWORD>(sent.size()), &n, nullptr);
        CloseHandle(writeEnd);
    });
    const HANDLE saved = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, readEnd);
    std::vector<std::string> lines;
    const std::string failure = failureOf([&] { lines = files.loadStandardInput(); });
    SetStdHandle(STD_INPUT_HANDLE, nullptr);
    const std::string none = failureOf([&] { files.loadStandardInput(); });
    SetStdHandle(STD_INPUT_HANDLE, saved);
    CloseHandle(readEnd);  // a writer left with bytes no read took fails, and ends
    writer.join();

    EXPECT_EQ(failure, "(no failure)");
    ASSERT_EQ(lines.size(), 10001u);
    EXPECT_EQ(lines.front(), row);
    EXPECT_EQ(lines[9999], row);
    EXPECT_EQ(lines.back(), "last");
    EXPECT_EQ(none, "Cannot read the list from standard input. " +
                        platform::win32::systemReason(ERROR_INVALID_HANDLE));
}
