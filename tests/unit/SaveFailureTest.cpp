// A save that fails part of the way leaves the old file whole and nothing else behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "ClickListFile.h"
#include "FileLimits.h"
#include "Text.h"

namespace {

namespace fs = std::filesystem;

// Makes a long save fail midway, once through a full file system and once through a file size
// limit, and checks that the earlier file survives byte for byte. Both tests share
// expectOldFileKept, which saves a short list, turns the limit on, tries the long list and
// compares.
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
        std::vector<clicklist::FileEntry> e(static_cast<std::size_t>(entries),
                                            {"1234", "5678", "Double right click", "1000"});
        return clicklist::writeClickList(2, e);
    }
    // Saves a small list, then a long one that cannot be written whole.
    void expectOldFileKept(const fs::path& folder, const std::function<void()>& limitOn,
                           const std::function<void()>& limitOff) {
        const auto path = (folder / "list.csv").string();
        saveLines(path, listOf(10));
        const std::string before = read(path);
        limitOn();
        // Either way the limit is lifted before anything else runs, so it cannot disturb the
        // checks. FAIL also leaves the function, skipping them.
        try {
            saveLines(path, listOf(20000));  // about 600 KB
            limitOff();
            FAIL() << "the long save succeeded";
        } catch (const platform::Failure& e) {
            limitOff();
            EXPECT_STREQ(e.what(), "Stream write error");
        }
        EXPECT_EQ(read(path), before);
        // Counts every entry, so the folder must hold nothing but list.csv.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1)
            << "a temporary file was left";
    }

    fs::path dir;
};

TEST_F(PartialSave, OnAFullFileSystem) {
    TinyFileSystem tiny(dir / "tiny", "size=64k");
    if (!tiny.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root with CAP_SYS_ADMIN)";
    // The 64 KB mount is itself the limit, so both switches are empty; the ten-entry list still
    // fits.
    expectOldFileKept(
        dir / "tiny", [] {}, [] {});
}

TEST_F(PartialSave, PastTheFileSizeLimit) {
    // Held by pointer so that one lambda can start the limit and the other end it.
    std::unique_ptr<FileSizeLimit> limit;
    expectOldFileKept(
        dir, [&] { limit = std::make_unique<FileSizeLimit>(64 * 1024); }, [&] { limit.reset(); });
}

}  // namespace
