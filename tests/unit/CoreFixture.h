#pragma once
// The engine with the recording platform and a toolkit-free window, on a private program
// directory (where the settings file lives).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "FakeView.h"
#include "TpressarkMain.h"

class CoreTest : public testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("pressark-core-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        core.reset();
        std::filesystem::remove_all(dir);
    }

    // Creates the engine and runs FormCreate; call after preparing the fake or the directory.
    TpressarkMain& open() {
        core.reset();
        view = FakeView();
        core = std::make_unique<TpressarkMain>(fake.platform((dir / "pressark").string()), view);
        view.core = core.get();
        view.log = &fake.log;
        core->FormCreate();
        return *core;
    }
    TpressarkMain& w() { return *core; }
    clicklist::ClickList& list() { return core->clicksList; }

    void add(const char* x, const char* y, const char* type, const char* delay) {
        ASSERT_TRUE(core->AddClickEntry(x, y, type, delay));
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
    // A button's click: its handler, guarded as the window runs it.
    void clickButton(void (TpressarkMain::*handler)()) {
        core->guarded([&] { (core.get()->*handler)(); });
    }
    // The stop request as the stop hotkey makes it.
    void requestStop() { core->WMHotKey(core->state().stopAtom); }
    // Lets what the system posted arrive, as the event loop would.
    void settle() { fake.deliverPosted(); }

    platform::FakePlatform fake;
    FakeView view;
    std::filesystem::path dir;
    std::unique_ptr<TpressarkMain> core;
};
