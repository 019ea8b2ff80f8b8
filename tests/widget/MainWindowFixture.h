#pragma once
// The Qt window on the offscreen platform, with the recording fake behind it and a private
// program directory (where the settings file lives).

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/ClickListView.h"
#include "app/MainWindow.h"
#include "platform/fake/FakePlatform.h"

using namespace pressark;
using app::MainWindow;

class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("pressark-widget-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        attachment.reset();
        window.reset();
        program.reset();
        std::filesystem::remove_all(dir);
    }

    // Builds the program, then the window, and attaches the window to it, as the program's
    // entry does; call after preparing the fake or the directory.
    MainWindow& open() {
        attachment.reset();
        window.reset();
        const platform::Platform f = fake.platform((dir / "pressark").string());
        program = std::make_unique<Pressark>(
            platform::Platform{f.mouse, f.runLock, f.screen, f.clock, f.pump, f.hotkeys, f.hook,
                               dialogs ? *dialogs : f.dialogs, f.files, f.installation});
        window = std::make_unique<MainWindow>(*program, fake, trayAvailable);
        attachment.emplace(program->attach(window->views()));
        return *window;
    }
    MainWindow& w() { return *window; }
    Pressark& core() { return window->core(); }
    app::ClickListView& list() { return *window->clickList; }
    QPushButton* button(view::ControlId id) { return window->widget<QPushButton>(id); }

    void add(const char* x, const char* y, const char* type, const char* delay) {
        ASSERT_TRUE(core().listWindow().addEntry(clicklist::readEntry({x, y, type, delay})));
    }
    void settle() { QApplication::processEvents(); }

    platform::FakePlatform fake;
    platform::Dialogs* dialogs = nullptr;  // the fake's when not set
    std::function<bool()> trayAvailable;   // the system's tray when empty
    std::filesystem::path dir;
    std::unique_ptr<Pressark> program;
    std::unique_ptr<MainWindow> window;
    std::optional<Pressark::Attachment> attachment;
};
