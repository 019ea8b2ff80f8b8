#pragma once
// The program with the recording platform and a toolkit-free window, on a private program
// directory (where the settings file lives).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/Pressark.h"
#include "platform/fake/FakePlatform.h"
#include "tests/unit/FakeView.h"

class CoreTest : public testing::Test {
  protected:
    using Command = pressark::Command;

    void SetUp() override {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("pressark-core-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        program.reset();
        std::filesystem::remove_all(dir);
    }

    // Builds the program and starts it as its window does once built; call after preparing
    // the fake or the directory.
    pressark::Pressark& start() {
        program.reset();
        view = FakeView();
        program = std::make_unique<pressark::Pressark>(fake.platform((dir / "pressark").string()),
                                                       view.views());
        view.app = program.get();
        view.log = &fake.log;
        program->start();
        return *program;
    }
    pressark::Pressark& app() { return *program; }
    pressark::clicklist::ClickList& list() { return program->clickList(); }

    void add(const char* x, const char* y, const char* type, const char* delay) {
        ASSERT_TRUE(program->editor().addEntry(x, y, type, delay));
    }
    // Each row as "caption|text0|text1|..." for whole-list comparisons.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int r = 0; r < list().count(); ++r) {
            std::string row = list().caption(r);
            for (const std::string& t : list().texts(r)) row += "|" + t;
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
};
