#include "app/ListKeys.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include "app/ClickListView.h"
#include "app/MainWindow.h"

namespace pressark::app {

namespace {

void runOn(QShortcut* shortcut, MainWindow& window, Command command) {
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, command] { window.core().run(command); });
}

}  // namespace

void addListKeys(MainWindow& window) {
    // Only on the list: in a field, Delete edits the text.
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), window.clickList);
    deleteKey->setContext(Qt::WidgetShortcut);
    runOn(deleteKey, window, Command::DeleteEntry);

    const struct {
        QKeyCombination keys;
        Command command;
    } keys[] = {
        {Qt::CTRL | Qt::Key_Z, Command::Undo},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Command::Redo},
        {Qt::CTRL | Qt::Key_Y, Command::Redo},
        {Qt::CTRL | Qt::Key_D, Command::DuplicateEntry},
        {Qt::CTRL | Qt::Key_Up, Command::MoveEntryUp},
        {Qt::CTRL | Qt::Key_Down, Command::MoveEntryDown},
        {Qt::CTRL | Qt::Key_O, Command::LoadList},
        {Qt::CTRL | Qt::Key_S, Command::SaveList},
    };
    for (const auto& k : keys)
        runOn(new QShortcut(QKeySequence(k.keys), &window), window, k.command);

    for (QLineEdit* field : {window.xField, window.yField, window.delayField})
        QObject::connect(field, &QLineEdit::returnPressed, &window,
                         [&window] { window.core().run(Command::AddEntry); });
}

}  // namespace pressark::app
