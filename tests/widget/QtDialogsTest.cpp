// Message boxes: plain text, over the main window while it is on screen.
#include <QMessageBox>
#include <QTimer>

#include "MainWindowFixture.h"
#include "QtDialogs.h"

namespace {

struct SeenBox {
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    QString text;
};

// Shows a box through the dialogs and notes how it stood, then closes it.
SeenBox showAndLook(platform::qt::QtDialogs& dialogs, const std::string& text) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {box->textFormat(), box->parentWidget(), box->text()};
            box->accept();
        }
    });
    dialogs.messageBox(text, platform::BoxKind::Error);
    return seen;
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
