// The settings file: shortcut text, the INI reader and writer, settings::Settings and where the
// file lives.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/hotkeys/HotkeyCombo.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/settings/ShortcutText.h"
#include "core/text/Text.h"
#include "tests/unit/FileLimits.h"
#include "tests/unit/ParamName.h"

using namespace pressark;
using platform::posix::settingsFilePath;

namespace {

namespace fs = std::filesystem;
using settings::iniReadValue;
using settings::iniWriteValue;

// --- shortcut text

struct ShortcutCase {
    const char* text;
    std::uint16_t value;
    const char* writtenBack;
};

// Names the case in test output by its text.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << paramName(c.text);
}

class ShortcutText : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutText, ReadsAndWritesBack) {
    const auto& c = GetParam();
    EXPECT_EQ(settings::textToHotkey(c.text), c.value) << c.text;
    EXPECT_EQ(settings::hotkeyToText(c.value), c.writtenBack) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutText,
    testing::Values(
        ShortcutCase{"F7", 0x0076, "F7"}, ShortcutCase{"f24", 0x0087, "F24"},
        ShortcutCase{"ctrl+f7", 0x4076, "Ctrl+F7"}, ShortcutCase{"CTRL+F7", 0x4076, "Ctrl+F7"},
        ShortcutCase{"^F7", 0x4076, "Ctrl+F7"},
        ShortcutCase{"Alt+Shift+F7", 0xA076, "Shift+Alt+F7"},
        ShortcutCase{"alt+ctrl+shift+bksp", 0xE008, "Shift+Ctrl+Alt+BkSp"},
        ShortcutCase{"Ctrl+Ctrl+^A", 0x4041, "Ctrl+A"}, ShortcutCase{"Shift+", 0, ""},
        ShortcutCase{"Ctrl+Alt+", 0, ""}, ShortcutCase{"", 0, ""}, ShortcutCase{"NoSuchKey", 0, ""},
        ShortcutCase{"F25", 0, ""}, ShortcutCase{"Ctrl +F7", 0, ""}, ShortcutCase{" F7", 0, ""},
        ShortcutCase{"Tab", 0x09, "Tab"}, ShortcutCase{"enter", 0x0D, "Enter"},
        ShortcutCase{"Esc", 0x1B, "Esc"}, ShortcutCase{"space", 0x20, "Space"},
        ShortcutCase{"PgUp", 0x21, "PgUp"}, ShortcutCase{"PgDn", 0x22, "PgDn"},
        ShortcutCase{"End", 0x23, "End"}, ShortcutCase{"Home", 0x24, "Home"},
        ShortcutCase{"Left", 0x25, "Left"}, ShortcutCase{"Up", 0x26, "Up"},
        ShortcutCase{"Right", 0x27, "Right"}, ShortcutCase{"Down", 0x28, "Down"},
        ShortcutCase{"Ins", 0x2D, "Ins"}, ShortcutCase{"Del", 0x2E, "Del"},
        ShortcutCase{"7", 0x37, "7"}, ShortcutCase{"z", 0x5A, "Z"},
        ShortcutCase{"Shift+Num +", 0x206B, "Shift+Num +"}, ShortcutCase{"Alt+=", 0x80BB, "Alt+="}),
    [](const testing::TestParamInfo<ShortcutCase>& info) { return paramName(info.param.text); });

TEST(ShortcutTextCodes, EveryWrittenTextReadsBackToItsValue) {
    for (int mods = 0; mods < 8; ++mods) {
        for (std::uint16_t vk = 0; vk < 256; ++vk) {
            const std::uint16_t value =
                hotkeys::HotkeyCombo::of(vk, mods & 1, mods & 2, mods & 4).word;
            const std::string text = settings::hotkeyToText(value);
            std::uint16_t expected = value;
            if (text.empty())
                expected = 0;  // a key without a name
            else if (vk >= 0x60 && vk <= 0x69)
                expected -= 0x30;  // keypad digit: the main digit
            EXPECT_EQ(settings::textToHotkey(text), expected) << std::hex << value << " " << text;
        }
    }
    EXPECT_EQ(settings::hotkeyToText(0x4063), "Ctrl+3") << "keypad 3 is written as the digit";
    EXPECT_EQ(settings::hotkeyToText(0x0000), "");
    EXPECT_EQ(settings::hotkeyToText(0xC000), "") << "modifiers alone write nothing";
}

// --- INI text

const std::string kForeign =
    "; written by hand\r\n"
    "[other]\r\n"
    "start=keep me\r\n"
    "\r\n"
    "[ HOTKEYS ]\r\n"
    "  START =  \"Ctrl+F1\"  \r\n"
    "Stop=\r\n"
    ";Capture=F1\r\n"
    "\r\n"
    "[Extra]\r\n"
    "x=1";

TEST(IniText, NamesMatchWithoutCaseAndAbsentDiffersFromEmpty) {
    EXPECT_EQ(iniReadValue(kForeign, "Hotkeys", "Start"), "Ctrl+F1");
    EXPECT_EQ(iniReadValue(kForeign, "hotkeys", "STOP"), "");
    EXPECT_EQ(iniReadValue(kForeign, "Hotkeys", "Capture"), std::nullopt) << "a comment is no key";
    EXPECT_EQ(iniReadValue(kForeign, "Other", "Start"), "keep me");
    EXPECT_EQ(iniReadValue(kForeign, "General", "Start"), std::nullopt);
    EXPECT_EQ(iniReadValue(kForeign, "Extra", "x"), "1");
    EXPECT_EQ(iniReadValue("Start=F1\n[Hotkeys]\n", "Hotkeys", "Start"), std::nullopt)
        << "keys before the first section belong to none";
    EXPECT_EQ(iniReadValue("[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j"), std::nullopt)
        << "the first section counts";
}

TEST(IniText, WritingOneKeyKeepsEverythingElse) {
    std::string text = iniWriteValue(kForeign, "hotkeys", "Start", "F7");
    text = iniWriteValue(text, "Hotkeys", "Capture", "F9");
    text = iniWriteValue(text, "General", "StartX", "-8");
    text = iniWriteValue(text, "Extra", "y", "2");
    EXPECT_EQ(text,
              "; written by hand\r\n"
              "[other]\r\n"
              "start=keep me\r\n"
              "\r\n"
              "[ HOTKEYS ]\r\n"
              "START=F7\r\n"
              "Stop=\r\n"
              ";Capture=F1\r\n"
              "Capture=F9\r\n"
              "\r\n"
              "[Extra]\r\n"
              "x=1\r\n"
              "y=2\r\n"
              "\r\n"
              "[General]\r\n"
              "StartX=-8\r\n");
}

TEST(IniText, AFileWrittenFromNothing) {
    std::string text;
    for (const char* key : {"Start", "Stop"}) text = iniWriteValue(text, "Hotkeys", key, "F1");
    text = iniWriteValue(text, "General", "StartX", "");
    EXPECT_EQ(text, "[Hotkeys]\nStart=F1\nStop=F1\n\n[General]\nStartX=\n");
    EXPECT_EQ(iniReadValue(text, "General", "StartX"), "");
}

// --- settings::Settings on a real file

class Settings : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pressark-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ini = (dir / "pressark.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
    std::string read() {
        std::ifstream in(ini, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    std::string ini;
};

TEST_F(Settings, NoFileGivesTheDefaultsAndTheFirstSaveWritesAllSixKeys) {
    settings::Settings options(ini, realFiles());
    EXPECT_EQ(options.startHotkey, 0x76);
    EXPECT_EQ(options.stopHotkey, 0x77);
    EXPECT_EQ(options.captureHotkey, 0x78);
    EXPECT_FALSE(options.minimizeOnStart);
    EXPECT_EQ(options.startX, -1);
    EXPECT_EQ(options.startY, -1);
    EXPECT_FALSE(fs::exists(ini)) << "reading creates nothing";
    options.startX = -8;
    options.startY = 20;
    options.minimizeOnStart = true;
    options.save();
    EXPECT_EQ(read(),
              "[Hotkeys]\nStart=F7\nStop=F8\nCapture=F9\n\n"
              "[General]\nMinimizeOnStart=1\nStartX=-8\nStartY=20\n");
}

TEST_F(Settings, StoredValuesAreReadByTheirRulesAndWrittenBackInTheirForm) {
    struct Case {
        const char* line;  // in [Hotkeys] for Start, else [General]
        const char* key;
        const char* written;  // the key's line after save
    } cases[] = {
        {"Start=", "Start", "Start="},
        {"Start=ctrl+f7", "Start", "Start=Ctrl+F7"},
        {"Start=^F7", "Start", "Start=Ctrl+F7"},
        {"Start=Alt+Shift+F7", "Start", "Start=Shift+Alt+F7"},
        {"Start=Shift+", "Start", "Start="},
        {"Start=Hyper", "Start", "Start="},
        {"MinimizeOnStart=2", "MinimizeOnStart", "MinimizeOnStart=1"},
        {"MinimizeOnStart=-1", "MinimizeOnStart", "MinimizeOnStart=1"},
        {"MinimizeOnStart=yes", "MinimizeOnStart", "MinimizeOnStart=0"},
        {"MinimizeOnStart=", "MinimizeOnStart", "MinimizeOnStart=0"},
        {"StartX=0x64", "StartX", "StartX=100"},
        {"StartX=$64", "StartX", "StartX=100"},
        {"StartX=abc", "StartX", "StartX=-1"},
        {"StartX=2147483648", "StartX", "StartX=-1"},
        {"StartX=-8", "StartX", "StartX=-8"},
        {"StartX=0xFFFFFFFF", "StartX", "StartX=-1"},
    };
    for (const auto& c : cases) {
        const bool hotkey = std::string(c.key) == "Start";
        write(std::string(hotkey ? "[Hotkeys]\n" : "[General]\n") + c.line + "\n");
        settings::Settings(ini, realFiles()).save();
        EXPECT_NE(read().find(std::string(c.written) + "\n"), std::string::npos)
            << c.line << " gave:\n"
            << read();
    }
}

TEST_F(Settings, ARefusedWriteStopsAtItsKey) {
    fs::create_directory(ini);  // a folder where the file should be
    settings::Settings options(ini, realFiles());
    EXPECT_EQ(options.startHotkey, 0x76) << "an unreadable file gives the defaults";
    try {
        options.save();
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini + ". Is a directory");
    }
    fs::remove(ini);

    // A limit on the file's size lets the three hotkeys through and refuses the fourth key.
    options.startHotkey = 0x4041;
    {
        FileSizeLimit limit(50);
        EXPECT_THROW(options.save(), text::Failure);
    }
    EXPECT_EQ(read(), "[Hotkeys]\nStart=Ctrl+A\nStop=F8\nCapture=F9\n");
}

TEST_F(Settings, TheFileLivesBesideTheProgramUnlessThatFolderIsReadOnly) {
    const std::string appDir = (dir / "bin").string() + "/";
    fs::create_directories(appDir);
    EXPECT_EQ(settingsFilePath(appDir + "pressark"), appDir + "pressark.ini");

    TinyFileSystem readOnly(dir / "bin", "size=16k");
    if (!readOnly.mounted()) {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere and cannot mount here";
        fs::permissions(appDir, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        readOnly.remountReadOnly();
    }
    const std::string config = (dir / "config").string();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string path = settingsFilePath(appDir + "pressark");
    if (savedXdg.empty())
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    std::error_code ignored;
    fs::permissions(appDir, fs::perms::owner_all, ignored);
    EXPECT_EQ(path, config + "/pressark/pressark.ini");
    EXPECT_TRUE(fs::is_directory(config + "/pressark")) << "the folder is made for the first save";
}

// --- where a copy keeps its settings

// Sets or unsets a variable while alive.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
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
    const char* name_;
    std::optional<std::string> old_;
};

struct LocationCase {
    const char* name;
    // In these texts "{dir}" is the test folder and "{pwhome}" the home the password
    // database gives.
    const char* program;
    std::vector<const char*> made;  // folders made first; a name ending in ".ini" is a file
    const char* home;               // HOME; nullptr unsets it
    const char* xdg;                // XDG_CONFIG_HOME; nullptr unsets it
    const char* settings;           // where the settings file must be
};
// Names the case in test output, where its bytes would say nothing.
void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsLocation : public Settings, public testing::WithParamInterface<LocationCase> {
  protected:
    std::string expand(std::string text) const {
        for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", dir.string()},
                                  {"{pwhome}", ::getpwuid(::geteuid())->pw_dir}})
            if (auto at = text.find(key); at != std::string::npos)
                text.replace(at, key.size(), value);
        return text;
    }
};

TEST_P(SettingsLocation, PortableBesideTheProgramInstalledInTheUsersConfigFolder) {
    const LocationCase& c = GetParam();
    for (const char* made : c.made) {
        const fs::path p = dir / made;
        if (p.extension() == ".ini") {
            fs::create_directories(p.parent_path());
            std::ofstream(p) << "[Hotkeys]\n";
        } else {
            fs::create_directories(p);
        }
    }
    const fs::path expected = expand(c.settings);
    // A folder this test makes in the real home is removed again.
    std::vector<fs::path> newFolders;
    for (fs::path p = expected.parent_path(); !fs::exists(p); p = p.parent_path())
        newFolders.push_back(p);

    std::string path;
    {
        ScopedEnv home("HOME", c.home ? expand(c.home).c_str() : nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg ? expand(c.xdg).c_str() : nullptr);
        path = settingsFilePath(expand(c.program));
    }
    EXPECT_EQ(path, expected.string());
    // (A home that does not exist, nobody's say, cannot get one.)
    if (newFolders.empty() || ::access(newFolders.back().parent_path().c_str(), W_OK) == 0) {
        EXPECT_TRUE(fs::is_directory(expected.parent_path()))
            << "the folder is made for the first save";
    }
    std::error_code ignored;
    for (const fs::path& folder : newFolders)
        if (folder.string().rfind(dir.string(), 0) != 0) fs::remove(folder, ignored);
}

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
                             return std::string(info.param.name);
                         });

}  // namespace
