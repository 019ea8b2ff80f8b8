// Save to file and Load from file.

#include "ClickEntries.h"
#include "ClickListFile.h"
#include "Text.h"
#include "TpressarkMain.h"

void TpressarkMain::saveToFileBtnClick() {
    if (!platform_.dialogs.executeSave(SaveDialog1)) return;
    const std::int32_t repeats = platform::parseIntDef(view_.fieldText(view::Field::Repeats), 1);
    std::vector<clicklist::FileEntry> entries;
    const int n = clicksList.count();
    entries.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        std::vector<std::string> t = clicksList.texts(row);
        if (t.size() < 4) clicksList.text(row, 3);  // fails with the list's own message
        entries.push_back({std::move(t[0]), std::move(t[1]), std::move(t[2]), std::move(t[3])});
    }
    platform_.files.replaceFile(SaveDialog1.fileName,
                                platform::joinLines(clicklist::writeClickList(repeats, entries)));
}

void TpressarkMain::loadFromFileBtnClick() {
    if (!platform_.dialogs.executeOpen(OpenDialog1)) return;
    clicksList.deleteAll();  // before reading: a file that cannot be opened leaves it empty
    const std::vector<std::string> lines = platform_.files.loadLines(OpenDialog1.fileName);

    clicklist::ClickListReader reader(lines);
    if (auto repeats = reader.repeatCount())
        view_.setFieldText(view::Field::Repeats, platform::formatInt(*repeats));

    const view::ListRedrawPause pause(view_);
    // Each invalid line has a box of its own, which takes messages while it is open: closing
    // the window or the stop hotkey ends the load there, as it ends a run, rather than leaving
    // the user with a box for every line of a long broken file.
    const int stopPresses = state_.stopPresses;
    while (auto line = reader.next()) {
        if (line->kind == clicklist::FileLine::Kind::Invalid) {
            errorBox(clicklist::invalidLineMessage(line->lineNumber).c_str());
            if (state_.windowClosed || state_.stopPresses != stopPresses) break;
            continue;
        }
        // A refused line gets AddClickEntry's own message and ends the load.
        const auto& e = line->entry;
        if (!AddClickEntry(e.x, e.y, e.clickType, e.delay)) break;
    }
}

bool TpressarkMain::loadForPlay(const std::string& path) {
    clicksList.deleteAll();
    std::vector<std::string> lines;
    try {
        lines = platform_.files.loadLines(path);
    } catch (const std::exception& e) {
        platform_.dialogs.messageBox(e.what(), platform::BoxKind::Error);
        return false;
    }
    // The reader of Load from file; a file with any line it cannot take plays nothing, rather
    // than some of its clicks.
    clicklist::ClickListReader reader(lines);
    if (auto repeats = reader.repeatCount())
        view_.setFieldText(view::Field::Repeats, platform::formatInt(*repeats));
    bool whole = true;
    while (auto line = reader.next()) {
        const auto& e = line->entry;
        const clicklist::Validity validity = clicklist::checkEntry(e.x, e.y, e.delay);
        if (line->kind == clicklist::FileLine::Kind::Entry) {
            clicksList.appendRow(platform::formatInt(clicksList.count() + 1),
                                 {e.x, e.y, e.clickType, e.delay});
            continue;
        }
        whole = false;
        const std::string message =
            line->kind == clicklist::FileLine::Kind::Invalid
                ? clicklist::invalidLineMessage(line->lineNumber)
                : "CSV Line " + platform::formatInt(line->lineNumber) + ": " +
                      clicklist::validityMessage(validity);
        platform_.dialogs.messageBox(message, platform::BoxKind::Error);
    }
    return whole;
}
