// The file dialogs of the Linux window against the stand-in portal (fake_portal.py): on GNOME
// and KDE the desktop's file chooser is asked, with the name last chosen, its folder and the
// filter, and its answer taken as it is (a cancel included); the default extension it did not
// add is asked about before it names an existing file. Elsewhere, or when the portal has no
// file chooser or shows none, Qt's own dialog is shown.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QtDialogs.h"

using namespace pressark;

namespace {

std::string lastLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

class FileChooserTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pressark-chooser-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        portalAnswers("cancel");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // What the stand-in answers its next calls with (see fake_portal.py).
    void portalAnswers(const std::string& answer) {
        std::ofstream(std::getenv("FAKE_CHOOSER")) << answer << "\n";
    }
    std::string portalCall() { return lastLine(std::getenv("FAKE_LOG")); }
    platform::FileChoice choice(const std::string& last = {}) {
        return {"CSV Files (*.csv)", "csv", last.empty() ? last : (dir / last).string()};
    }
    std::string in(const std::string& name) { return (dir / name).string(); }

    // Shows a dialog through the dialogs while answering what Qt shows meanwhile: its own
    // file dialog with qtPick, a question with reply; each is noted.
    std::optional<std::string> choose(bool save, const platform::FileChoice& c) {
        qtDialogs = 0;
        questions.clear();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    questions.push_back(box->text().toStdString());
                    return box->button(reply)->click();
                }
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++qtDialogs;
                if (qtPick.empty()) return dialog->reject();
                // Typed into the name field (selectFile leaves a focused field alone).
                dialog->findChild<QLineEdit*>("fileNameEdit")
                    ->setText(QString::fromStdString(qtPick));
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        watch.start(10);
        return save ? dialogs.chooseFileToSave(c) : dialogs.chooseFileToOpen(c);
    }

    std::filesystem::path dir;
    platform::qt::QtDialogs dialogs;
    std::string qtPick;
    QMessageBox::StandardButton reply = QMessageBox::No;
    int qtDialogs = 0;
    std::vector<std::string> questions;
};

}  // namespace

TEST_F(FileChooserTest, SaveAndOpenAskThePortalAndTakeItsAnswer) {
    const std::string folder = dir.string();
    portalAnswers(in("my list.csv"));
    EXPECT_EQ(choose(true, choice("last.csv")), in("my list.csv"));
    EXPECT_EQ(portalCall(),
              "save-file title=Save As parent=- current_name=last.csv current_folder=" + folder +
                  " filters=CSV Files (*.csv):*.csv");

    portalAnswers(in("clicks.csv"));
    EXPECT_EQ(choose(false, choice("old.csv")), in("clicks.csv"));
    EXPECT_EQ(portalCall(), "open-file title=Open parent=- current_name=- current_folder=" +
                                folder + " filters=CSV Files (*.csv):*.csv");

    portalAnswers("cancel");
    EXPECT_EQ(choose(true, choice()), std::nullopt);
    EXPECT_EQ(portalCall(),
              "save-file title=Save As parent=- current_name=- current_folder=- filters=CSV Files "
              "(*.csv):*.csv");
    EXPECT_EQ(qtDialogs, 0) << "Qt's dialog besides the portal's";
    EXPECT_TRUE(questions.empty());
}

// The portal's dialog asks about the name it gives; the extension added after it names
// another file, which is asked about once, and No leaves it alone.
TEST_F(FileChooserTest, AnExistingFileTheExtensionNamesIsAskedAbout) {
    std::ofstream(dir / "old.csv") << "kept\r\n";
    struct Case {
        std::string given;
        QMessageBox::StandardButton reply;
        std::optional<std::string> chosen;
        std::size_t questions;
    };
    for (const Case& c : {Case{"old", QMessageBox::No, std::nullopt, 1},
                          Case{"old", QMessageBox::Yes, in("old.csv"), 1},
                          Case{"old.csv", QMessageBox::No, in("old.csv"), 0},
                          Case{"new", QMessageBox::No, in("new.csv"), 0}}) {
        SCOPED_TRACE(c.given + (c.reply == QMessageBox::Yes ? " Yes" : " No"));
        portalAnswers(in(c.given));
        reply = c.reply;
        EXPECT_EQ(choose(true, choice()), c.chosen);
        ASSERT_EQ(questions.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(questions[0], "\"old.csv\" already exists.\nDo you want to replace it?");
        }
    }
}

// Qt's own dialog where the desktop has no file chooser of its own, and where the portal has
// none or shows none.
TEST_F(FileChooserTest, QtsDialogWhereThePortalGivesNone) {
    qtPick = in("picked.csv");
    struct Case {
        const char* desktop;  // nullptr: not set
        const char* portal;
        bool portalAsked;
    };
    for (const Case& c : {Case{"sway", "cancel", false}, Case{nullptr, "cancel", false},
                          Case{"KDE", "none", true}, Case{"ubuntu:GNOME", "fail", true}}) {
        SCOPED_TRACE(std::string(c.desktop ? c.desktop : "(none)") + " " + c.portal);
        if (c.desktop)
            qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
        portalAnswers(c.portal);
        std::ofstream(std::getenv("FAKE_LOG"), std::ios::trunc).close();
        EXPECT_EQ(choose(true, choice()), in("picked.csv"));
        EXPECT_EQ(qtDialogs, 1);
        EXPECT_EQ(!portalCall().empty(), c.portalAsked);
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
