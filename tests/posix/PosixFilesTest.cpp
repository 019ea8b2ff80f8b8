// The POSIX files: what loading accepts (a click list file, and the settings file with its own
// limit), with the messages of the loads it refuses; a save that fails part of the way leaves
// the old file whole and nothing else behind; what a save may replace, and the messages of the
// saves it refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "core/clicklist/ClickListFile.h"
#include "core/settings/Settings.h"
#include "core/text/Text.h"
#include "tests/posix/FileLimits.h"

using namespace pressark;

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// --- lines written and read back

class TextFiles : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pressark-toolkit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
};

TEST_F(TextFiles, SaveWritesCrLfAfterEveryLineAndLoadReadsItBack) {
    const auto path = (dir / "list.csv").string();
    saveLines(path, {"Number of repeats;3", "100;200;Single left click;1000"});
    EXPECT_EQ(read(path), "Number of repeats;3\r\n100;200;Single left click;1000\r\n");
    EXPECT_EQ(loadLines(path),
              (std::vector<std::string>{"Number of repeats;3", "100;200;Single left click;1000"}));
    // Replacing leaves no temporary file behind.
    saveLines(path, {"x"});
    EXPECT_EQ(read(path), "x\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(TextFiles, FailuresNameTheFullPathAndTheSystemReason) {
    const auto missing = (dir / "nope.csv").string();
    try {
        loadLines(missing);
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + missing + "\". No such file or directory");
    }
    const auto noDir = (dir / "no-such-dir" / "x.csv").string();
    try {
        saveLines(noDir, {"a"});
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + noDir + "\". No such file or directory");
    }
}

// --- what loading accepts: a click list file (loadLines) and the settings file (readSmallFile)

const char* const kNotRegular = "It is not a regular file.";
const char* const kOverListLimit = "The file is larger than 256 MB.";
const char* const kOverSettingsLimit = "The file is larger than 1 MB.";

// bytes, then a hole up to size: a big file that takes no room.
void writeSparse(const std::string& path, const std::string& bytes, off_t size) {
    writeFile(path, bytes);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}
std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

struct LoadCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // what lies at the path
    std::vector<std::string> lines;  // what loadLines gives when it does not fail
    const char* reason;              // loadLines' open failure; nullptr when it loads
    const char* settingsReason;      // readSmallFile's; nullptr when it reads the bytes
    bool asOrdinaryUser = false;
};
// Names the case in test output, where its bytes would say nothing.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class Loading : public TextFiles, public testing::WithParamInterface<LoadCase> {};

// The message a read failed with, "" when it did not; waited is true when the read had to be
// let out of a FIFO.
template <class Read>
std::string failureOf(const std::string& path, Read read, bool& waited) {
    FifoRescue rescue(path);
    std::string failure;
    try {
        read();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    waited = rescue.stop();
    return failure;
}

TEST_P(Loading, ReadsOnlyARegularFileOfBoundedSizeUpToItsFirstNul) {
    const LoadCase& c = GetParam();
    const std::string path = (dir / "list.csv").string();
    c.make(path);
    const std::string bytes = c.settingsReason ? "" : read(path);
    std::optional<AsOrdinaryUser> user;
    if (c.asOrdinaryUser && !user.emplace().active())
        GTEST_SKIP() << "root cannot take another file system identity here";
    const std::string cannotOpen = "Cannot open file \"" + path + "\". ";

    std::vector<std::string> lines;
    bool waited = false;
    EXPECT_EQ(failureOf(
                  path, [&] { lines = loadLines(path); }, waited),
              c.reason ? cannotOpen + c.reason : "");
    EXPECT_FALSE(waited) << "loading waited for a writer";
    if (!c.reason) {
        EXPECT_EQ(lines, c.lines);
    }

    std::optional<std::string> settingsBytes;
    EXPECT_EQ(failureOf(
                  path, [&] { settingsBytes = realFiles().readSmallFile(path); }, waited),
              c.settingsReason ? cannotOpen + c.settingsReason : "");
    EXPECT_FALSE(waited) << "reading the settings waited for a writer";
    if (!c.settingsReason) {
        EXPECT_EQ(settingsBytes, bytes);
    }
}

constexpr off_t kMiB = 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Table, Loading,
    testing::Values(
        LoadCase{"RegularFile",
                 [](const std::string& p) {
                     writeFile(p, "Number of repeats;3\r\n1;2;Double left click;0");
                 },
                 {"Number of repeats;3", "1;2;Double left click;0"},
                 nullptr,
                 nullptr},
        // CR LF split between two reads is still one line end.
        LoadCase{"LineEndsAcrossReads",
                 [](const std::string& p) { writeFile(p, repeated("x\r\n", 300000)); },
                 std::vector<std::string>(300000, "x"), nullptr, nullptr},
        LoadCase{"NulEndsTheText",
                 [](const std::string& p) { writeFile(p, std::string("a\r\nb\0c\r\nd", 9)); },
                 {"a", "b"},
                 nullptr,
                 nullptr},
        // A FIFO without a writer would hold the window for ever.
        LoadCase{"Fifo",
                 [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                 {},
                 kNotRegular,
                 kNotRegular},
        LoadCase{"LinkToDevZero",
                 [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                 {},
                 kNotRegular,
                 kNotRegular},
        LoadCase{"Directory",
                 [](const std::string& p) { std::filesystem::create_directory(p); },
                 {},
                 "Is a directory",
                 "Is a directory"},
        // A file of the limit's size loads: the hole reads as NULs, and the first ends it.
        LoadCase{"AtTheListLimit",
                 [](const std::string& p) { writeSparse(p, "a\r\n", 256 * kMiB); },
                 {"a"},
                 nullptr,
                 kOverSettingsLimit},
        LoadCase{"OverTheListLimit",
                 [](const std::string& p) { writeSparse(p, "a\r\n", 256 * kMiB + 1); },
                 {},
                 kOverListLimit,
                 kOverSettingsLimit},
        LoadCase{"OverTheSettingsLimit",
                 [](const std::string& p) { writeSparse(p, "[Hotkeys]\n", kMiB + 1); },
                 {"[Hotkeys]"},
                 nullptr,
                 kOverSettingsLimit},
        LoadCase{"Unreadable",
                 [](const std::string& p) {
                     writeFile(p, "a\r\n");
                     std::filesystem::permissions(p, std::filesystem::perms::none);
                 },
                 {},
                 "Permission denied",
                 "Permission denied",
                 true}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// --- saving

class PartialSave : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pressark-partial-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::string> listOf(int entries) {
        std::vector<clicklist::EntryTexts> e(static_cast<std::size_t>(entries),
                                             {"1234", "5678", "Double right click", "1000"});
        return clicklist::writeClickList(2, e);
    }
    // Saves a small list, then a long one that cannot be written whole; limitOn gives the
    // files to save the long one with. The failure says the system's reason.
    void expectOldFileKept(const fs::path& folder, const std::function<platform::Files&()>& limitOn,
                           const std::function<void()>& limitOff, const char* reason) {
        const auto path = (folder / "list.csv").string();
        saveLines(path, listOf(10));
        const std::string before = read(path);
        platform::Files& files = limitOn();
        try {
            files.replaceFile(path, text::joinLines(listOf(20000)));  // about 600 KB
            limitOff();
            FAIL() << "the long save succeeded";
        } catch (const text::Failure& e) {
            limitOff();
            EXPECT_EQ(std::string(e.what()), std::string("Stream write error. ") + reason);
        }
        EXPECT_EQ(read(path), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1)
            << "a temporary file was left";
    }

    fs::path dir;
};

TEST_F(PartialSave, OnAFullFileSystem) {
    TinyFileSystem tiny(dir / "tiny", "size=64k");
    if (!tiny.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root with CAP_SYS_ADMIN)";
    expectOldFileKept(
        dir / "tiny", []() -> platform::Files& { return realFiles(); }, [] {},
        "No space left on device");
}

// The default action of SIGXFSZ ends the process: the program must ignore it itself.
TEST_F(PartialSave, PastTheFileSizeLimit) {
    std::unique_ptr<FileSizeLimit> limit;
    std::optional<platform::posix::PosixFiles> files;
    expectOldFileKept(
        dir,
        [&]() -> platform::Files& {
            limit = std::make_unique<FileSizeLimit>(64 * 1024);
            ::signal(SIGXFSZ, SIG_DFL);
            return files.emplace();
        },
        [&] { limit.reset(); }, "File too large");
}

// A save killed before its rename leaves its hidden temporary file. The next save of the same
// file removes it, and only such files: not one that a save still writes (it holds a lock on
// it), not a link, not another user's, not another file's nor a name of another pattern.
TEST_F(PartialSave, TheNextSaveRemovesTheTemporaryFilesOfKilledSaves) {
    const fs::path list = dir / "list.csv";
    saveLines(list.string(), listOf(10));
    const auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with(".list.csv."))
                names.push_back(e.path().filename());
        return names;
    };
    // A real one: a save of about 60 MB killed while it writes.
    for (int tries = 0; temporaries().empty() && tries < 5; ++tries) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::posix::PosixFiles files;
            files.replaceFile(list.string(), text::joinLines(listOf(2000000)));
            std::_Exit(0);
        }
        while (temporaries().empty() && ::waitpid(child, nullptr, WNOHANG) == 0) ::usleep(200);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ASSERT_EQ(temporaries().size(), 1u) << "no save was caught before its rename";
    const std::string killed = temporaries().front();

    // Others of the same pattern that must stay, and names of other patterns.
    writeFile(dir / ".list.csv.Wr1tes", "being written");
    const int writing = ::open((dir / ".list.csv.Wr1tes").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    writeFile(dir / "target", "a file of the user's");
    fs::create_symlink(dir / "target", dir / ".list.csv.L1nked");
    std::vector<std::string> kept{".list.csv.Wr1tes",  ".list.csv.L1nked",  ".list.csv.lock",
                                  ".list.csv.Sev3nCh", ".other.csv.Abc123", "list.csv.Abc123"};
    for (const auto& name :
         {".list.csv.lock", ".list.csv.Sev3nCh", ".other.csv.Abc123", "list.csv.Abc123"})
        writeFile(dir / name, "x");
    if (::geteuid() == 0) {
        writeFile(dir / ".list.csv.N0body", "another user's");
        ASSERT_EQ(::chown((dir / ".list.csv.N0body").c_str(), 65534, 65534), 0);
        kept.push_back(".list.csv.N0body");
    }

    saveLines(list.string(), listOf(3));
    EXPECT_FALSE(fs::exists(dir / killed)) << "the killed save's file stayed";
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name))) << name << " was removed";
    EXPECT_EQ(read(dir / "target"), "a file of the user's");
    EXPECT_EQ(read(list), text::joinLines(listOf(3)));
    ::close(writing);
}

// --- what a save may replace

const std::string kOld = "Number of repeats;1\r\n";
const std::string kNew = "Number of repeats;2\r\n";

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
fs::perms permsOf(const fs::path& p) {
    return fs::status(p).permissions();
}

struct SaveCase {
    const char* name;
    // Prepares the test folder and gives the path to save to; "" when this cannot be shown here.
    std::function<std::string(const fs::path& dir)> make;
    const char* reason;  // the "Cannot create file" reason; nullptr when the save succeeds
    std::function<void(const fs::path& dir)> check;  // what must hold afterwards
    bool asOrdinaryUser = false;
};
// Names the case in test output, where its bytes would say nothing.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class Saving : public PartialSave, public testing::WithParamInterface<SaveCase> {};

TEST_P(Saving, ReplacesTheRealFileOrRefusesWithTheProgramsMessage) {
    const SaveCase& c = GetParam();
    const std::string path = c.make(dir);
    if (path.empty()) GTEST_SKIP() << "needs root to bind-mount a file";
    std::string failure;
    {
        std::optional<AsOrdinaryUser> user;
        if (c.asOrdinaryUser && !user.emplace().active())
            GTEST_SKIP() << "root cannot take another file system identity here";
        try {
            realFiles().replaceFile(path, kNew);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    EXPECT_EQ(failure, c.reason ? "Cannot create file \"" + path + "\". " + c.reason : "");
    c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Saving,
    testing::Values(
        // A chain of relative links: the file at its end is replaced in its own folder.
        SaveCase{"ThroughALinkChain",
                 [](const fs::path& d) {
                     fs::create_directories(d / "data");
                     fs::create_directories(d / "links");
                     writeFile(d / "data/real.csv", kOld);
                     fs::permissions(d / "data/real.csv", fs::perms(0640));
                     fs::create_symlink("../data/real.csv", d / "links/hop.csv");
                     fs::create_symlink("links/hop.csv", d / "list.csv");
                     return (d / "list.csv").string();
                 },
                 nullptr,
                 [](const fs::path& d) {
                     EXPECT_EQ(readFile(d / "data/real.csv"), kNew);
                     EXPECT_EQ(permsOf(d / "data/real.csv"), fs::perms(0640));
                     EXPECT_TRUE(fs::is_symlink(d / "list.csv"));
                     EXPECT_TRUE(fs::is_symlink(d / "links/hop.csv"));
                     EXPECT_EQ(entries(d / "data"), 1u) << "a temporary file was left";
                     EXPECT_EQ(entries(d), 3u);
                 }},
        SaveCase{"ADanglingLinksTargetIsCreated",
                 [](const fs::path& d) {
                     fs::create_directories(d / "data");
                     fs::create_symlink("data/new.csv", d / "list.csv");
                     return (d / "list.csv").string();
                 },
                 nullptr,
                 [](const fs::path& d) {
                     EXPECT_EQ(readFile(d / "data/new.csv"), kNew);
                     EXPECT_TRUE(fs::is_symlink(d / "list.csv"));
                 }},
        // The folder lets anyone rename over the file; the file itself is read-only.
        SaveCase{"AReadOnlyFileIsKept",
                 [](const fs::path& d) {
                     fs::create_directories(d / "open");
                     fs::permissions(d / "open", fs::perms::all);
                     writeFile(d / "open/list.csv", kOld);
                     fs::permissions(d / "open/list.csv", fs::perms(0444));
                     return (d / "open/list.csv").string();
                 },
                 "Permission denied",
                 [](const fs::path& d) {
                     EXPECT_EQ(readFile(d / "open/list.csv"), kOld);
                     EXPECT_EQ(entries(d / "open"), 1u);
                 },
                 true},
        SaveCase{"KeepsModeAndOwnerButNotSetuid",
                 [](const fs::path& d) {
                     writeFile(d / "list.csv", kOld);
                     if (::geteuid() == 0) {
                         EXPECT_EQ(::chown((d / "list.csv").c_str(), 65534, 65534), 0);
                     }
                     EXPECT_EQ(::chmod((d / "list.csv").c_str(), 06754), 0);
                     return (d / "list.csv").string();
                 },
                 nullptr,
                 [](const fs::path& d) {
                     struct stat st {};
                     ASSERT_EQ(::stat((d / "list.csv").c_str(), &st), 0);
                     EXPECT_EQ(readFile(d / "list.csv"), kNew);
                     EXPECT_EQ(st.st_mode & 07777, 0754u);
                     const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
                     EXPECT_EQ(st.st_uid, owner);
                     EXPECT_EQ(st.st_gid, ::geteuid() == 0 ? 65534 : ::getegid());
                 }},
        SaveCase{"ALinkToAFifo",
                 [](const fs::path& d) {
                     EXPECT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
                     fs::create_symlink("pipe", d / "list.csv");
                     return (d / "list.csv").string();
                 },
                 "It is not a regular file.",
                 [](const fs::path& d) {
                     EXPECT_TRUE(fs::is_fifo(d / "pipe"));
                     EXPECT_TRUE(fs::is_symlink(d / "list.csv"));
                 }},
        SaveCase{"AFolderWhereTheFileShouldBe",
                 [](const fs::path& d) {
                     fs::create_directories(d / "list.csv");
                     return (d / "list.csv").string();
                 },
                 "Is a directory", [](const fs::path& d) { EXPECT_EQ(entries(d), 1u); }},
        SaveCase{"AFolderWithoutAccess",
                 [](const fs::path& d) {
                     fs::create_directories(d / "locked");
                     fs::permissions(d / "locked", fs::perms::none);
                     return (d / "locked/list.csv").string();
                 },
                 "Permission denied",
                 [](const fs::path& d) {
                     fs::permissions(d / "locked", fs::perms::owner_all);
                     EXPECT_EQ(entries(d / "locked"), 0u);
                 },
                 true},
        SaveCase{"ALinkLoop",
                 [](const fs::path& d) {
                     fs::create_symlink("b.csv", d / "a.csv");
                     fs::create_symlink("a.csv", d / "b.csv");
                     return (d / "a.csv").string();
                 },
                 "Too many levels of symbolic links",
                 [](const fs::path& d) {
                     EXPECT_TRUE(fs::is_symlink(d / "a.csv"));
                     EXPECT_EQ(entries(d), 2u);
                 }},
        SaveCase{"ANameTooLong",
                 [](const fs::path& d) { return (d / (std::string(300, 'n') + ".csv")).string(); },
                 "File name too long", [](const fs::path& d) { EXPECT_EQ(entries(d), 0u); }},
        // A file with another mounted over it cannot be renamed over: the save is refused
        // as a whole, not reported as a write error.
        SaveCase{"ARefusedRename",
                 [](const fs::path& d) {
                     writeFile(d / "list.csv", kOld);
                     writeFile(d / "cover", kOld);
                     const bool bound = ::mount((d / "cover").c_str(), (d / "list.csv").c_str(),
                                                nullptr, MS_BIND, nullptr) == 0;
                     return bound ? (d / "list.csv").string() : std::string();
                 },
                 "Device or resource busy",
                 [](const fs::path& d) {
                     EXPECT_EQ(readFile(d / "list.csv"), kOld);
                     EXPECT_EQ(entries(d), 2u) << "a temporary file was left";
                     ::umount2((d / "list.csv").c_str(), MNT_DETACH);
                 }}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- links in a folder that everyone may write and only owners may delete from (/tmp)

struct SharedFolderCase {
    const char* name;
    fs::perms folderMode;
    bool folderOfNobody;  // else the user's
    bool linkOfNobody;    // else the user's
    bool refused;
};
void PrintTo(const SharedFolderCase& c, std::ostream* out) {
    *out << c.name;
}

class SharedFolder : public PartialSave, public testing::WithParamInterface<SharedFolderCase> {};

// Another user's link there is not followed, by a save, a load or the settings: it could
// otherwise point the user's writes at any file the user may write.
TEST_P(SharedFolder, FollowsOnlyTheUsersOrTheFolderOwnersLinks) {
    const SharedFolderCase& c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    constexpr uid_t kNobody = 65534;
    fs::create_directories(dir / "private");
    fs::create_directories(dir / "shared");
    const fs::path target = dir / "private/secret";
    writeFile(target, kOld);
    fs::permissions(target, fs::perms(0600));
    const std::string link = (dir / "shared/pressark.ini").string();
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOfNobody ? kNobody : 0, 0), 0);
    ASSERT_EQ(::chown((dir / "shared").c_str(), c.folderOfNobody ? kNobody : 0, 0), 0);
    fs::permissions(dir / "shared", c.folderMode);

    const std::string why = "It is a link in a folder others can write, owned by another user.";
    const auto failureOf = [](const std::function<void()>& act) {
        try {
            act();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    std::vector<std::string> lines;
    EXPECT_EQ(failureOf([&] { lines = loadLines(link); }),
              c.refused ? "Cannot open file \"" + link + "\". " + why : "");
    if (!c.refused) {
        EXPECT_EQ(lines, std::vector<std::string>{"Number of repeats;1"});
    }
    EXPECT_EQ(failureOf([&] { realFiles().replaceFile(link, kNew); }),
              c.refused ? "Cannot create file \"" + link + "\". " + why : "");
    EXPECT_EQ(failureOf([&] { settings::Settings(link, realFiles()).save(); }),
              c.refused ? "Unable to write to " + link + ". " + why : "");

    EXPECT_TRUE(fs::is_symlink(link));
    if (c.refused) {
        EXPECT_EQ(readFile(target), kOld);
        EXPECT_EQ(entries(dir / "private"), 1u);
    } else {
        EXPECT_NE(readFile(target).find("[Hotkeys]"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SharedFolder,
    testing::Values(SharedFolderCase{"AnotherUsersLink", fs::perms(01777), false, true, true},
                    SharedFolderCase{"TheUsersOwnLink", fs::perms(01777), false, false, false},
                    SharedFolderCase{"TheFolderOwnersLink", fs::perms(01777), true, true, false},
                    // Without the sticky bit anyone could replace any link there anyway; the
                    // system follows these too.
                    SharedFolderCase{"NotSticky", fs::perms(0777), false, true, false},
                    SharedFolderCase{"StickyButNotWorldWritable", fs::perms(01775), false, true,
                                     false}),
    [](const testing::TestParamInfo<SharedFolderCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
