#pragma once
// The program with the recording platform and a toolkit-free window, on a private program
// directory (where the settings file lives); and the fixtures of suites whose tests are split
// between tests/core and tests/posix (those spell out Linux's own reasons): GoogleTest wants
// one fixture class for all the tests of a suite.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "core/Pressark.h"
#include "core/settings/Settings.h"
#include "platform/SystemFiles.h"
#include "platform/fake/FakePlatform.h"
#include "tests/core/FakeView.h"

// A new, empty folder in the system's temporary folder. create_directory answers false for a
// name already taken, by another process or an earlier run, so each test gets its own.
inline std::filesystem::path makeTestFolder(const std::string& prefix) {
    static std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static int serial = 0;
    for (;;) {
        const auto dir = std::filesystem::temp_directory_path() /
                         (prefix + "-" + std::to_string(serial++) + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(dir)) return dir;
    }
}

class CoreTest : public testing::Test {
  protected:
    using Command = pressark::Command;

    void SetUp() override { dir = makeTestFolder("pressark-core"); }
    void TearDown() override {
        end();
        std::filesystem::remove_all(dir);
    }
    // The program ends as its entry ends it: the window's roles go, then the program.
    void end() {
        attachment.reset();
        program.reset();
    }

    // Builds the program and attaches the fake window to it, as a program's entry does; call
    // after preparing the fake or the directory. The program file is dir/pressark unless
    // another is given.
    pressark::Pressark& start(const std::filesystem::path& programFile = {}) {
        end();
        view = FakeView();
        const auto file = programFile.empty() ? dir / "pressark" : programFile;
        program = std::make_unique<pressark::Pressark>(fake.platform(file.string()));
        view.app = program.get();
        view.log = &fake.log;
        attachment.emplace(program->attach(view.views()));
        return *program;
    }
    pressark::Pressark& app() { return *program; }
    pressark::clicklist::ClickList& list() { return program->clickList(); }

    // An entry as Add makes it from these texts.
    void add(const char* x, const char* y, const char* type, const char* delay) {
        ASSERT_TRUE(
            program->listWindow().addEntry(pressark::clicklist::readEntry({x, y, type, delay})));
    }
    // An entry appended as it is, past the editor's rule, with a captured press time if given.
    void appendEntry(const pressark::clicklist::EntryTexts& texts,
                     std::optional<std::uint32_t> pressTime = std::nullopt) {
        auto entry = pressark::clicklist::readEntry(texts);
        entry.entry.pressTime = pressTime;
        list().append(std::to_string(list().count() + 1), entry);
    }
    // Each row as "caption|x|y|type|delay", and "|press time" for a captured entry, for
    // whole-list comparisons.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int r = 0; r < list().count(); ++r) {
            const auto t = list().texts(r);
            std::string row =
                list().caption(r) + "|" + t.x + "|" + t.y + "|" + t.clickType + "|" + t.delay;
            if (const auto pressed = list().entry(r).pressTime)
                row += "|" + std::to_string(*pressed);
            out.push_back(row);
        }
        return out;
    }
    // A button's click, as the window runs it.
    void clickButton(Command command) { program->run(command); }
    // The stop request the stop hotkey and pressark --stop make.
    void requestStop() { program->run(Command::StopPlayback); }
    // Lets what the system posted arrive, as the event loop would.
    void settle() { fake.deliverPosted(); }

    pressark::platform::FakePlatform fake;
    FakeView view;
    std::filesystem::path dir;
    std::unique_ptr<pressark::Pressark> program;
    std::optional<pressark::Pressark::Attachment> attachment;
};

// Save to file and Load from file through the window, with the fake's file dialogs.
class ClickListFileCommands : public CoreTest {
  protected:
    std::string path(const char* name) { return (dir / name).string(); }
    void writeFile(const char* name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readFile(const char* name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void save(const std::string& answer) {
        fake.fileAnswers.push_back(answer);
        clickButton(Command::SaveList);
    }
    void load(const std::string& answer) {
        fake.fileAnswers.push_back(answer);
        clickButton(Command::LoadList);
    }
};

// The program's start and close with its window, around the settings file beside it.
class WindowSettings : public CoreTest {
  protected:
    std::string ini() { return (dir / "pressark.ini").string(); }
    void writeIni(const std::string& text) { std::ofstream(ini(), std::ios::binary) << text; }
    std::string readIni() {
        std::ifstream in(ini(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// settings::Settings on a real file, without the program.
class Settings : public testing::Test {
  protected:
    void SetUp() override {
        dir = makeTestFolder("pressark-settings");
        ini = (dir / "pressark.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
    std::string read() {
        std::ifstream in(ini, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
    std::string ini;
    pressark::platform::SystemFiles files;
};
