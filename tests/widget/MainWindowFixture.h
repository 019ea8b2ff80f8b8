#pragma once
// The real main window on the offscreen platform, with the recording fake behind it and a
// private program directory (where the settings file lives).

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
#include <memory>

#include "ClickListView.h"
#include "FakePlatform.h"
#include "TpressarkMain.h"

class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("pressark-widget-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(dir);
    }

    // Creates the window (runs FormCreate); call after preparing the fake or the directory.
    TpressarkMain& open() {
        window = std::make_unique<TpressarkMain>(fake.platform((dir / "pressark").string()));
        return *window;
    }
    TpressarkMain& w() { return *window; }
    ClickListView& list() { return *window->clicksList; }

    void add(const char* x, const char* y, const char* type, const char* delay) {
        ASSERT_TRUE(window->AddClickEntry(x, y, type, delay));
    }
    // Each row as "caption|text0|text1|..." for whole-list comparisons.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int r = 0; r < list().count(); ++r) {
            std::string row = list().caption(r).toStdString();
            for (const QString& t : list().texts(r)) row += "|" + t.toStdString();
            out.push_back(row);
        }
        return out;
    }
    void settle() { QApplication::processEvents(); }

    platform::FakePlatform fake;
    std::filesystem::path dir;
    std::unique_ptr<TpressarkMain> window;
};
