// Message boxes: plain text, over the main window while it is on screen. File dialogs: the
// name last chosen offered again, the default extension added, nothing chosen on a cancel.
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <sstream>

#include "platform/qt/QtDialogs.h"
#include "tests/widget/MainWindowFixture.h"

namespace {

struct SeenBox {
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    QString text;
};

// The message box on screen, if any.
QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// Shows a box through the dialogs and notes how it stood, then closes it.
SeenBox showAndLook(platform::qt::QtDialogs& dialogs, const std::string& text) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        if (auto* box = shownBox()) {
            seen = {box->textFormat(), box->parentWidget(), box->text()};
            box->accept();
        }
    });
    dialogs.messageBox(text, platform::BoxKind::Error);
    return seen;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(MainWindowTest, BoxesShowPlainTextOverTheWindow) {
    open();
    platform::qt::QtDialogs dialogs;
    const std::string name = "Cannot open file \"<h1>BIG</h1>.csv\".";

    SeenBox seen = showAndLook(dialogs, name);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text.toStdString(), name);
    EXPECT_EQ(seen.parent, nullptr) << "no main window yet: the middle of the screen";

    dialogs.setMainWindow(&w());
    EXPECT_EQ(showAndLook(dialogs, name).parent, nullptr) << "a hidden window is no place";
    w().show();
    settle();
    EXPECT_EQ(showAndLook(dialogs, name).parent, &w());
}

// Under a box the window takes no clicks or keys, as under a modal one; but it is not blocked
// for the window system, whose close must reach it (see tests/x11/main_window_test.sh).
TEST_F(MainWindowTest, UnderABoxTheWindowTakesNoInput) {
    open();
    platform::qt::QtDialogs dialogs;
    dialogs.setMainWindow(&w());
    w().show();
    settle();
    QPushButton* add = button(view::ControlId::AddButton);
    int rowsUnderTheBox = -1;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::keyClick(add, Qt::Key_Space);
        rowsUnderTheBox = core().clickList().count();
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "a modal box drops the close";
        if (auto* box = shownBox()) box->accept();
    });
    dialogs.messageBox("a box", platform::BoxKind::Warning);
    EXPECT_EQ(rowsUnderTheBox, 0);
    QTest::mouseClick(add, Qt::LeftButton);  // and once it is gone, it does
    EXPECT_EQ(core().clickList().count(), 1);
}

TEST_F(MainWindowTest, FileDialogsOfferTheLastNameAndGiveTheChosenOne) {
    platform::qt::QtDialogs dialogs;
    const std::string last = (dir / "last.csv").string();
    const platform::FileChoice choice{"CSV Files (*.csv)", "csv", last};
    // Answers the dialog once it is open: notes the name it offers, then types a name and
    // accepts it, or cancels.
    std::string offered;
    const auto answer = [&](const QString& name) {
        QTimer::singleShot(0, [&, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            offered = dialog->selectedFiles().join(", ").toStdString();
            if (name.isEmpty()) return dialog->reject();
            dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept");  // as Return in the name field
        });
    };

    answer(QString::fromStdString((dir / "next").string()));
    EXPECT_EQ(dialogs.chooseFileToSave(choice), (dir / "next.csv").string());
    EXPECT_EQ(offered, last);

    answer({});
    EXPECT_EQ(dialogs.chooseFileToOpen(choice), std::nullopt);
    EXPECT_EQ(offered, last);
}

// Save to file over an existing file: Qt's dialog asks once, for the name with the default
// extension too, and No leaves the file as it was; Yes replaces it.
TEST_F(MainWindowTest, SavingOverAnExistingFileAsksFirst) {
    platform::qt::QtDialogs qtDialogs;
    dialogs = &qtDialogs;
    open();
    add("10", "20", "Single left click", "100");
    const std::filesystem::path existing = dir / "old.csv";
    const std::string before = "Number of repeats;7\r\n1;2;Single right click;3\r\n";
    struct Case {
        const char* typed;
        QMessageBox::StandardButton reply;
        bool replaced;
    };
    for (const Case& c :
         {Case{"old.csv", QMessageBox::No, false}, Case{"old", QMessageBox::No, false},
          Case{"old", QMessageBox::Yes, true}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.replaced ? " Yes" : " No"));
        writeFile(existing, before);
        std::vector<QString> questions;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QString::fromStdString((dir / c.typed).string()));
            // Answers every question the accept brings, then cancels what is still open.
            std::function<void()> reply = [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                questions.push_back(box->text());
                box->button(c.reply)->click();
                QTimer::singleShot(0, reply);
            };
            QTimer::singleShot(0, reply);
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible()) dialog->reject();
        });
        core().listWindow().save();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].contains("old.csv already exists")) << questions[0].toStdString();
        const std::string after = readFile(existing);
        if (c.replaced)
            EXPECT_EQ(after, "Number of repeats;1\r\n10;20;Single left click;100\r\n");
        else
            EXPECT_EQ(after, before);
    }
}
