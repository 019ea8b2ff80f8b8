// Where a copy keeps its settings file on a POSIX system: beside a portable program, else in
// the user's configuration folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/posix/PosixInstallation.h"
#include "tests/core/CoreFixture.h"
#include "tests/posix/FileLimits.h"

using namespace pressark;
using platform::posix::settingsFilePath;

namespace {

namespace fs = std::filesystem;

// Checks which path settingsFilePath picks for a given program path, and that makeSettingsFolder
// then creates the folder for it. The first test takes write access away from the program's
// folder; the table test runs one LocationCase at a time, building its folders, setting HOME and
// XDG_CONFIG_HOME, and comparing the answer. Both follow one order: look up, confirm that nothing
// was created, then make the folder. The environment belongs to the whole process, so it is
// changed only around these calls and put back before the results are judged.
TEST_F(Settings, TheFileLivesBesideTheProgramUnlessThatFolderIsReadOnly) {
    const std::string appDir = (dir / "bin").string() + "/";
    fs::create_directories(appDir);
    EXPECT_EQ(settingsFilePath(appDir + "pressark"), appDir + "pressark.ini");

    // The mount covers the bin folder, and its destructor detaches it when the test body ends,
    // before the fixture is torn down.
    TinyFileSystem readOnly(dir / "bin", "size=16k");
    if (!readOnly.mounted()) {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere and cannot mount here";
        // Without a mount, mode 0500 stands in: the owner can enter and list the folder but create
        // nothing in it. Root ignores these bits, hence the skip above.
        fs::permissions(appDir, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        // A read-only mount refuses root's writes too, which permission bits would not.
        readOnly.remountReadOnly();
    }
    // Only named here, not created, so its existence after the lookup would show that the lookup
    // made it.
    const std::string config = (dir / "config").string();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string path = settingsFilePath(appDir + "pressark");
    // Finding the file makes nothing: a run that only reads the settings leaves no folder.
    const bool madeByLookup = fs::exists(config);
    // Must run while XDG_CONFIG_HOME still points at config and the program's folder is still
    // unwritable, so that it faces the same conditions as the lookup.
    platform::posix::makeSettingsFolder(appDir + "pressark");
    if (savedXdg.empty())
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    // Write access comes back so that the folder can be deleted. On the read-only mount this
    // change fails, and the error code keeps that from throwing.
    std::error_code ignored;
    fs::permissions(appDir, fs::perms::owner_all, ignored);
    EXPECT_EQ(path, config + "/pressark/pressark.ini");
    EXPECT_FALSE(madeByLookup);
    EXPECT_TRUE(fs::is_directory(config + "/pressark")) << "the folder is made for the first save";
    // The mask leaves the nine permission bits, which must equal 0700: nothing for group or
    // others.
    EXPECT_EQ(fs::status(config + "/pressark").permissions() & fs::perms::all,
              fs::perms::owner_all);
}

// Sets or unsets one environment variable for a scope and restores the earlier state at its end.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change below can invalidate the pointer.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty text: the first is
    // unset again, the second gets its empty value back.
    std::optional<std::string> old_;
};

struct LocationCase {
    const char* name;
    // In these texts "{dir}" is the test folder and "{pwhome}" the home the password
    // database gives.
    const char* program;
    // Paths relative to the test folder; parent folders are created as needed.
    std::vector<const char*> made;  // folders made first; a name ending in ".ini" is a file
    // An empty text is a case of its own: HOME is then set but holds nothing.
    const char* home;               // HOME; nullptr unsets it
    // Without "{dir}" the text stays as written, which is how the table passes a relative path.
    const char* xdg;                // XDG_CONFIG_HOME; nullptr unsets it
    const char* settings;           // where the settings file must be
};
// Names the case in test output, where its bytes would say nothing.
void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsLocation : public Settings, public testing::WithParamInterface<LocationCase> {
  protected:
    // Replaces the first occurrence of each placeholder; a text with none, such as
    // "/usr/bin/pressark", comes back unchanged. The home is read from the password database, so
    // the answer does not depend on the HOME a case sets.
    std::string expand(std::string text) const {
        for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", dir.string()},
                                  {"{pwhome}", ::getpwuid(::geteuid())->pw_dir}})
            if (auto at = text.find(key); at != std::string::npos)
                text.replace(at, key.size(), value);
        return text;
    }
};

// The program itself is never created: a case gives only its path and the folders around it.
TEST_P(SettingsLocation, PortableBesideTheProgramInstalledInTheUsersConfigFolder) {
    const LocationCase& c = GetParam();
    for (const char* made : c.made) {
        const fs::path p = dir / made;
        // "usr/bin/pressark.ini" creates usr/bin as well as the file, so that case need not list
        // the folder separately.
        if (p.extension() == ".ini") {
            fs::create_directories(p.parent_path());
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the lookup.
            std::ofstream(p) << "[Hotkeys]\n";
        } else {
            fs::create_directories(p);
        }
    }
    const fs::path expected = expand(c.settings);
    // A folder this test makes in the real home is removed again.
    std::vector<fs::path> newFolders;
    // Walks up from the settings folder to the first folder that exists, collecting the missing
    // ones deepest first. For PrefixBin these are {dir}/home/.config/pressark, {dir}/home/.config
    // and {dir}/home. The list is empty when the settings belong in a folder already made, as in
    // PortableFolder. The walk must come before makeSettingsFolder, or there would be nothing
    // missing to find.
    for (fs::path p = expected.parent_path(); !fs::exists(p); p = p.parent_path())
        newFolders.push_back(p);

    // Declared outside the block so that the path outlives the changed environment.
    std::string path;
    {
        // The expanded text is a temporary that lives until the end of this declaration; that is
        // enough, as setenv copies it.
        ScopedEnv home("HOME", c.home ? expand(c.home).c_str() : nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg ? expand(c.xdg).c_str() : nullptr);
        path = settingsFilePath(expand(c.program));
        // Finding the file makes nothing (pressark --play only reads); the save makes it.
        if (!newFolders.empty()) {
            // The last entry is the outermost missing folder; while it is absent, none of those
            // below it can exist.
            EXPECT_FALSE(fs::exists(newFolders.back()));
        }
        // Stays inside the block because it needs the same HOME and XDG_CONFIG_HOME as the lookup.
        platform::posix::makeSettingsFolder(expand(c.program));
    }
    EXPECT_EQ(path, expected.string());
    // (A home that does not exist, nobody's say, cannot get one.)
    if (newFolders.empty() || ::access(newFolders.back().parent_path().c_str(), W_OK) == 0) {
        // Checked when the folder was there from the start, or when the existing parent of the
        // outermost missing one can be written to.
        EXPECT_TRUE(fs::is_directory(expected.parent_path()))
            << "the folder is made for the first save";
    }
    std::error_code ignored;
    // Deepest first, so each folder is empty when its turn comes. fs::remove does not delete a
    // folder with contents, so one that gained other files stays. Paths that start with the test
    // folder are skipped.
    for (const fs::path& folder : newFolders)
        if (folder.string().rfind(dir.string(), 0) != 0) fs::remove(folder, ignored);
}

// Neighbouring cases differ in one condition. opt/bin alone is portable, while usr/bin with
// usr/share next to it counts as installed, unless a pressark.ini already lies beside the program.
// .local/bin under HOME, /usr/bin and /usr/local/bin count as installed without a share folder
// being made. An absolute XDG_CONFIG_HOME wins over HOME's .config, and an unset or empty HOME
// falls back to the password database.
INSTANTIATE_TEST_SUITE_P(Table, SettingsLocation,
                         testing::Values(LocationCase{"PortableFolder",
                                                      "{dir}/portable/pressark",
                                                      {"portable"},
                                                      "{dir}/home",
                                                      nullptr,
                                                      "{dir}/portable/pressark.ini"},
                                         LocationCase{"BinWithoutShareIsPortable",
                                                      "{dir}/opt/bin/pressark",
                                                      {"opt/bin"},
                                                      "{dir}/home",
                                                      nullptr,
                                                      "{dir}/opt/bin/pressark.ini"},
                                         LocationCase{"PrefixBin",
                                                      "{dir}/usr/bin/pressark",
                                                      {"usr/bin", "usr/share"},
                                                      "{dir}/home",
                                                      nullptr,
                                                      "{dir}/home/.config/pressark/pressark.ini"},
                                         LocationCase{"PrefixBinWithXdg",
                                                      "{dir}/usr/bin/pressark",
                                                      {"usr/bin", "usr/share"},
                                                      "{dir}/home",
                                                      "{dir}/xdg",
                                                      "{dir}/xdg/pressark/pressark.ini"},
                                         LocationCase{"RelativeXdgIsIgnored",
                                                      "{dir}/usr/bin/pressark",
                                                      {"usr/bin", "usr/share"},
                                                      "{dir}/home",
                                                      "xdg",
                                                      "{dir}/home/.config/pressark/pressark.ini"},
                                         LocationCase{"InstalledWithSettingsBesideIsPortable",
                                                      "{dir}/usr/bin/pressark",
                                                      {"usr/share", "usr/bin/pressark.ini"},
                                                      "{dir}/home",
                                                      nullptr,
                                                      "{dir}/usr/bin/pressark.ini"},
                                         LocationCase{"UsersLocalBin",
                                                      "{dir}/home/.local/bin/pressark",
                                                      {"home/.local/bin"},
                                                      "{dir}/home",
                                                      nullptr,
                                                      "{dir}/home/.config/pressark/pressark.ini"},
                                         LocationCase{"UsrBin",
                                                      "/usr/bin/pressark",
                                                      {},
                                                      "{dir}/home",
                                                      nullptr,
                                                      "{dir}/home/.config/pressark/pressark.ini"},
                                         LocationCase{"UsrLocalBin",
                                                      "/usr/local/bin/pressark",
                                                      {},
                                                      "{dir}/home",
                                                      "{dir}/xdg",
                                                      "{dir}/xdg/pressark/pressark.ini"},
                                         LocationCase{"HomeUnset",
                                                      "{dir}/usr/bin/pressark",
                                                      {"usr/bin", "usr/share"},
                                                      nullptr,
                                                      nullptr,
                                                      "{pwhome}/.config/pressark/pressark.ini"},
                                         LocationCase{"HomeEmpty",
                                                      "{dir}/usr/bin/pressark",
                                                      {"usr/bin", "usr/share"},
                                                      "",
                                                      nullptr,
                                                      "{pwhome}/.config/pressark/pressark.ini"}),
                         [](const testing::TestParamInfo<LocationCase>& info) {
                             // Becomes the last part of the test's name, so case names must be
                             // unique and hold only letters and digits.
                             return std::string(info.param.name);
                         });

}  // namespace
