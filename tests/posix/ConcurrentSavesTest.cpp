// Copies of the program that save one settings file at once (two windows on two displays
// closed together, a notice written meanwhile): each save is one step under the file's lock,
// so every state of the file is one copy's whole save and no key written is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/settings/ShortcutText.h"
#include "core/text/Text.h"
#include "tests/core/CoreFixture.h"
#include "tests/posix/FileLimits.h"

using namespace pressark;

namespace {

constexpr int kCopies = 8;
constexpr int kRounds = 20;

// What copy saves in round: its own hotkeys and a position that names the round.
struct Saved {
    std::string start, stop, capture;
    std::int32_t x;
};
Saved savedBy(int copy, int round) {
    const std::string letter(1, static_cast<char>('A' + copy));
    return {"Ctrl+" + letter, "Alt+" + letter, "Shift+" + letter, copy * 1000 + round};
}

// A child: waits for go to close, writes its notice, then saves kRounds times. Its exit code
// says whether every step went.
[[noreturn]] void saveAsCopy(int copy, const std::string& ini, int go) {
    char byte;
    [[maybe_unused]] const auto n = ::read(go, &byte, 1);
    bool ok = true;
    try {
        platform::posix::PosixFiles files;
        settings::Settings options(ini, files);
        options.rememberNotice("Copy" + std::to_string(copy));
        for (int round = 0; round < kRounds; ++round) {
            const Saved s = savedBy(copy, round);
            options.startHotkey = settings::textToHotkey(s.start);
            options.stopHotkey = settings::textToHotkey(s.stop);
            options.captureHotkey = settings::textToHotkey(s.capture);
            options.startX = options.startY = s.x;
            options.minimizeOnStart = round % 2;
            options.save();
        }
    } catch (const std::exception&) {
        ok = false;
    }
    std::_Exit(ok ? 0 : 1);
}

// Why a state of the file is not one copy's whole save; empty when it is.
std::string incoherence(const std::string& text) {
    const auto value = [&](const char* section, const char* key) {
        return settings::iniReadValue(text, section, key).value_or("(none)");
    };
    const std::string x = value("General", "StartX");
    const std::int32_t position = text::parseIntDef(x, -1);
    if (position < 0) return "StartX is " + x;
    const Saved s = savedBy(position / 1000, position % 1000);
    std::string why;
    const auto expect = [&](const char* section, const char* key, const std::string& want) {
        const std::string got = value(section, key);
        if (got != want) why += std::string(key) + "=" + got + " beside StartX=" + x + "; ";
    };
    expect("Hotkeys", "Start", s.start);
    expect("Hotkeys", "Stop", s.stop);
    expect("Hotkeys", "Capture", s.capture);
    expect("General", "StartY", x);
    expect("General", "MinimizeOnStart", position % 2 ? "1" : "0");
    return why;
}

}  // namespace

TEST_F(Settings, ManyCopiesSavingAtOnceKeepEveryKeyAndEachSaveWhole) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            saveAsCopy(copy, ini, go[0]);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);  // all start at once

    // Every state of the file seen while they save is one copy's whole save.
    std::set<std::string> seen;
    std::string firstBad;
    int running = kCopies, failed = 0;
    while (running > 0) {
        if (const auto text = files.readSmallFile(ini);
            text && text->find("StartX") != std::string::npos && seen.insert(*text).second &&
            firstBad.empty())
            if (const std::string why = incoherence(*text); !why.empty())
                firstBad = why + "in:\n" + *text;
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            --running;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
    }
    EXPECT_EQ(failed, 0) << "a copy's save failed";
    EXPECT_EQ(firstBad, "") << "a state of the file mixed saves";
    const std::string last = read();
    EXPECT_EQ(incoherence(last), "") << last;
    for (int copy = 0; copy < kCopies; ++copy)
        EXPECT_NE(last.find("Copy" + std::to_string(copy) + "=1"), std::string::npos)
            << "copy " << copy << "'s notice was lost:\n"
            << last;
}

// A copy stopped in the middle of its save (its lock held for seconds) is waited for a while,
// then the save says so and the file stays as it was.
TEST_F(Settings, ALockHeldForSecondsIsReported) {
    settings::Settings options(ini, files);
    options.save();
    const std::string before = read();
    const auto held = files.lockForUpdate(ini);
    ASSERT_NE(held, nullptr);
    options.startX = 5;
    try {
        options.save();
        FAIL() << "saved beside a held lock";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + ini +
                      ". Another Pressark has kept the file locked for 2 seconds (" +
                      (dir / ".pressark.ini.lock").string() + ").");
    }
    EXPECT_EQ(read(), before);
}
