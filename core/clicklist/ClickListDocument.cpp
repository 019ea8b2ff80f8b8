/*
 * Moves the click list between memory and a file. Saving gathers rows, repeat count and run
 * settings and writes them in one go; both ways of loading empty the list first and then pull
 * lines from a ClickListReader. loadFile works with the window: it fills the form, adds through
 * the editor and stops at the first refused entry. loadForPlay has no form, reads to the end and
 * hands its findings back in ForPlay.
 */
#include "core/clicklist/ClickListDocument.h"

#include "core/clicklist/ClickEntries.h"
#include "core/clicklist/ClickListFile.h"
#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

platform::FileChoice csvChoice(const std::string& startName) {
    return {"CSV Files (*.csv)", "csv", startName};
}

}  // namespace

ClickListDocument::ClickListDocument(ClickList& list, platform::Files& files,
                                     platform::Dialogs& dialogs)
    : list_(list), files_(files), dialogs_(dialogs) {}

void ClickListDocument::save(view::EntryForm& form) {
    const std::optional<std::string> path = dialogs_.chooseFileToSave(csvChoice(lastSavePath_));
    if (!path) return;
    // Remembered before the write, so the next dialog starts from this name even if the write
    // fails.
    lastSavePath_ = *path;
    const std::int32_t repeats = text::parseIntDef(form.fieldText(view::Field::Repeats), 1);
    std::vector<FileEntry> entries;
    const int n = list_.count();
    entries.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        std::vector<std::string> t = list_.texts(row);
        // For a row with fewer than four texts this call throws, before the moves below could
        // reach past the end and before the file is touched.
        if (t.size() < 4) list_.text(row, Column::Delay);  // fails with the list's own message
        // A captured entry's fifth text, the press time, is not written.
        entries.push_back({std::move(t[0]), std::move(t[1]), std::move(t[2]), std::move(t[3])});
    }
    files_.replaceFile(lastSavePath_,
                       text::joinLines(writeClickList(repeats, entries, readRunSettings(form))));
}

void ClickListDocument::load(ClickListEditor& editor, view::EntryForm& form,
                             view::ListDisplay& display,
                             const std::function<bool()>& interrupted) {
    const std::optional<std::string> path = dialogs_.chooseFileToOpen(csvChoice(lastOpenPath_));
    if (path) loadFile(*path, editor, form, display, interrupted);
}

void ClickListDocument::loadFile(const std::string& path, ClickListEditor& editor,
                                 view::EntryForm& form, view::ListDisplay& display,
                                 const std::function<bool()>& interrupted) {
    lastOpenPath_ = path;
    list_.deleteAll();  // before reading: a file that cannot be opened leaves it empty
    const std::vector<std::string> lines = files_.loadLines(lastOpenPath_);

    ClickListReader reader(lines);
    // Without a repeat line the form's count stays as it was.
    if (auto repeats = reader.repeatCount())
        form.setFieldText(view::Field::Repeats, text::formatInt(*repeats));

    // Held until the function returns, also when an exception leaves it.
    const view::ListRedrawPause pause(display);
    while (auto line = reader.next()) {
        if (line->kind == FileLine::Kind::Invalid) {
            dialogs_.messageBox(invalidLineMessage(line->lineNumber), platform::BoxKind::Error);
            if (interrupted()) break;
            continue;
        }
        // A refused line gets the editor's own message and ends the load.
        const auto& e = line->entry;
        // Entries added before the refused line stay in the list, and the run settings below are
        // still shown.
        if (!editor.addEntry(e.x, e.y, e.clickType, e.delay)) break;
    }
    // The run settings belong to the list: a file without them plays with the defaults.
    showRunSettings(form, reader.runSettings());
}

// The caller must look at whole before playing, because good lines are appended even when others
// fail. With entries good, refused, good, the list ends with two rows numbered 1 and 2, one box is
// shown and whole is false; loadFile would keep only the first.
ClickListDocument::ForPlay ClickListDocument::loadForPlay(const std::string& path) {
    ForPlay result;
    list_.deleteAll();
    std::vector<std::string> lines;
    try {
        lines = files_.loadLines(path);
    } catch (const std::exception& e) {
        // The failure ends here as a box, and the result keeps whole false; loadFile lets the same
        // exception out to its caller.
        dialogs_.messageBox(e.what(), platform::BoxKind::Error);
        return result;
    }
    // The reader of Load from file; a file with any line it cannot take plays nothing, rather
    // than some of its clicks.
    ClickListReader reader(lines);
    result.repeatCount = reader.repeatCount();
    result.whole = true;
    while (auto line = reader.next()) {
        const auto& e = line->entry;
        if (line->kind == FileLine::Kind::Entry) {
            list_.appendRow(text::formatInt(list_.count() + 1), {e.x, e.y, e.clickType, e.delay});
            continue;
        }
        result.whole = false;
        // A line that is neither Entry nor Invalid must fail checkEntry: for Valid,
        // validityMessage gives nullptr, which cannot be joined to a string.
        const std::string message =
            line->kind == FileLine::Kind::Invalid
                ? invalidLineMessage(line->lineNumber)
                : "CSV Line " + text::formatInt(line->lineNumber) + ": " +
                      validityMessage(checkEntry(e.x, e.y, e.delay));
        dialogs_.messageBox(message, platform::BoxKind::Error);
    }
    result.settings = reader.runSettings();
    return result;
}

}  // namespace pressark::clicklist
