#include "core/window/ListWindow.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/clicklist/ClickListFile.h"
#include "core/window/RunSettingsForm.h"

namespace pressark::window {

using clicklist::EntryTexts;
using view::EntryCommand;
using view::Field;

ListWindow::ListWindow(clicklist::ClickList& list, clicklist::ClickListEditor& editor,
                       clicklist::ClickListHistory& history, clicklist::ClickListDocument& document,
                       view::EntryForm& form, view::ListDisplay& display,
                       platform::Dialogs& dialogs, FailureReport& failures)
    : list_(list),
      editor_(editor),
      history_(history),
      document_(document),
      form_(form),
      display_(display),
      dialogs_(dialogs),
      failures_(failures) {
    list_.addObserver(this);
}

ListWindow::~ListWindow() {
    list_.removeObserver(this);
}

void ListWindow::selectionChanged(int row) {
    display_.showSelection(row);
    failures_.guarded([&] { showSelected(); });
}

bool ListWindow::addEntry(const clicklist::EntryReading& entry) {
    if (!editor_.addEntry(entry)) return false;
    display_.followListEnd();
    return true;
}

EntryTexts ListWindow::formTexts() {
    // X and Y are "pointer" while "At the pointer" is checked. Every text is taken before the
    // first is written: the writes may refill the fields.
    EntryTexts texts;
    if (form_.isChecked(view::Check::AtPointer)) {
        texts.x = texts.y = clicklist::kAtPointer;
    } else {
        texts.x = form_.fieldText(Field::XCoord);
        texts.y = form_.fieldText(Field::YCoord);
    }
    texts.clickType = form_.clickTypeText();
    texts.delay = form_.fieldText(Field::Delay);
    return texts;
}

void ListWindow::add() {
    addEntry(clicklist::readEntry(formTexts()));
}

void ListWindow::update() {
    if (list_.selectedRow() < 0) return;
    editor_.update(formTexts());
}

void ListWindow::deleteSelected() {
    // The rows after it are renumbered one by one.
    const view::ListRedrawPause pause(display_);
    editor_.deleteSelected();
}

void ListWindow::undo() {
    const view::ListRedrawPause pause(display_);
    // The selected row may be the one whose texts came back: the form shows them.
    if (history_.undo()) showSelected();
}

void ListWindow::redo() {
    const view::ListRedrawPause pause(display_);
    if (history_.redo()) showSelected();
}

void ListWindow::showSelected() {
    const int row = list_.selectedRow();
    const int n = list_.count();
    const bool selected = row >= 0;
    form_.setCommandEnabled(EntryCommand::Update, selected);
    form_.setCommandEnabled(EntryCommand::MoveUp, selected && row > 0);
    form_.setCommandEnabled(EntryCommand::MoveDown, selected && row < n - 1);
    form_.setCommandEnabled(EntryCommand::Delete, selected);
    if (!selected) return;
    const clicklist::ClickEntry entry = list_.entry(row);
    const EntryTexts texts = list_.texts(row);
    // An entry at the pointer leaves the X and Y last typed in their fields.
    const bool atPointer = clicklist::atPointer(entry);
    form_.setChecked(view::Check::AtPointer, atPointer);
    if (!atPointer) {
        form_.setFieldText(Field::XCoord, texts.x);
        form_.setFieldText(Field::YCoord, texts.y);
    }
    form_.setClickTypeIndex(entry.type ? static_cast<int>(*entry.type) : -1);
    form_.setFieldText(Field::Delay, texts.delay);
}

void ListWindow::save() {
    // Settings the file could not hold as they are shown are refused before a name is asked.
    const std::optional<clicklist::RunSettings> settings = readRunSettings(form_, dialogs_);
    if (!settings) return;
    const std::optional<std::string> path = document_.chooseSaveName();
    if (!path) return;
    document_.save(*path, readRepeats(form_), *settings);
}

void ListWindow::load(const std::function<bool()>& interrupted) {
    if (const std::optional<std::string> path = document_.chooseOpenName())
        loadFile(*path, interrupted);
}

namespace {

// The fields a load fills beside the rows, as the form holds them.
struct LoadedFields {
    std::vector<std::pair<Field, std::string>> texts;
    bool untilStopped = false;

    static LoadedFields of(view::EntryForm& form) {
        LoadedFields f;
        for (Field field : {Field::Repeats, Field::DelaySpread, Field::PositionSpread, Field::Hold,
                            Field::TimeLimit})
            f.texts.emplace_back(field, form.fieldText(field));
        f.untilStopped = form.isChecked(view::Check::UntilStopped);
        return f;
    }
    void showIn(view::EntryForm& form) const {
        for (const auto& [field, text] : texts) form.setFieldText(field, text);
        form.setChecked(view::Check::UntilStopped, untilStopped);
    }
};

}  // namespace

void ListWindow::loadFile(const std::string& path, const std::function<bool()>& interrupted) {
    // The repeat count and the run settings belong to the list: undoing the load gives back
    // those it replaced, as saving the list again would want them.
    clicklist::ClickListHistory::Step step(history_);
    const LoadedFields before = LoadedFields::of(form_);
    // As a file that cannot be opened leaves them, until the load has shown the file's.
    const auto after = std::make_shared<LoadedFields>(before);
    step.alsoRestores([this, before] { before.showIn(form_); },
                      [this, after] { after->showIn(form_); });
    const std::vector<std::string> lines = document_.open(path);
    clicklist::ClickListReader reader(lines);
    if (auto repeats = reader.repeatCount()) showRepeats(form_, *repeats);

    const view::ListRedrawPause pause(display_);
    while (auto line = reader.next()) {
        if (line->kind == clicklist::FileLine::Kind::Invalid) {
            dialogs_.messageBox(clicklist::invalidLineMessage(line->lineNumber),
                                platform::BoxKind::Error);
            if (interrupted()) break;
            continue;
        }
        // A refused line gets the editor's own message and ends the load.
        if (!addEntry(line->entry)) break;
    }
    // The run settings belong to the list: a file without them plays with the defaults.
    showRunSettings(form_, reader.runSettings());
    *after = LoadedFields::of(form_);
}

}  // namespace pressark::window
