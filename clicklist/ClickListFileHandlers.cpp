// Save to file and Load from file.
#include <QLineEdit>

#include "ClickListFile.h"
#include "ClickListView.h"
#include "Toolkit.h"
#include "TpressarkMain.h"

namespace {

// Holds back the list's redrawing while a load fills it; resumes however the load ends.
struct PauseRedraw {
    explicit PauseRedraw(QWidget* w) : w(w) { w->setUpdatesEnabled(false); }
    ~PauseRedraw() { w->setUpdatesEnabled(true); }
    QWidget* w;
};

}  // namespace

void TpressarkMain::saveToFileBtnClick() {
    if (!platform_.dialogs.executeSave(SaveDialog1)) return;
    const std::int32_t repeats = platform::parseIntDef(mainRepeatsEdit->text().toStdString(), 1);
    std::vector<clicklist::FileEntry> entries;
    const int n = clicksList->count();
    entries.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        const QStringList t = clicksList->texts(row);
        if (t.size() < 4) clicksList->text(row, 3);  // fails with the list's own message
        entries.push_back(
            {t[0].toStdString(), t[1].toStdString(), t[2].toStdString(), t[3].toStdString()});
    }
    platform::saveLines(SaveDialog1.fileName, clicklist::writeClickList(repeats, entries));
}

void TpressarkMain::loadFromFileBtnClick() {
    if (!platform_.dialogs.executeOpen(OpenDialog1)) return;
    clicksList->deleteAll();  // before reading: a file that cannot be opened leaves it empty
    const std::vector<std::string> lines = platform::loadLines(OpenDialog1.fileName);

    clicklist::ClickListReader reader(lines);
    if (auto repeats = reader.repeatCount())
        mainRepeatsEdit->setText(QString::fromStdString(platform::formatInt(*repeats)));

    PauseRedraw pause(clicksList);
    while (auto line = reader.next()) {
        if (line->kind == clicklist::FileLine::Kind::Invalid) {
            errorBox(clicklist::invalidLineMessage(line->lineNumber).c_str());
            continue;
        }
        // A refused line gets AddClickEntry's own message and ends the load.
        const auto& e = line->entry;
        if (!AddClickEntry(QString::fromStdString(e.x), QString::fromStdString(e.y),
                           QString::fromStdString(e.clickType), QString::fromStdString(e.delay)))
            break;
    }
}
