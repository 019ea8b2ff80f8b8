// Playback holds the window's repaints back through the pump before an entry's presses and
// has them painted once the button is down.
#include <QEventLoop>
#include <QTimer>

#include "tests/widget/MainWindowFixture.h"

namespace {

class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs an event loop of its own, as a modal dialog does, until the condition holds (a second
// at most).
void runDialogLoopUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || ++ticks > 1000) loop.quit();
    });
    poll.start(1);
    loop.exec();
}

}  // namespace

TEST_F(MainWindowTest, HeldRepaintsWaitForTheHoldsEndButADialogsLoopPaints) {
    open().show();
    add("10", "20", "Single left click", "0");
    add("30", "40", "Single left click", "0");
    core().clickList().selectRow(0);
    for (int i = 0; i < 5; ++i) settle();
    PaintCount field(w().xField);
    const auto shownRow = [this] {
        const QModelIndexList rows = list().selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    };

    EXPECT_FALSE(w().holdRepaints(true));
    core().clickList().selectRow(1);
    for (int i = 0; i < 5; ++i) settle();
    EXPECT_EQ(w().xField->text(), "30") << "commands in the pump read the row's values";
    EXPECT_EQ(field.paints, 0) << "a pump while repaints are held paints nothing";
    EXPECT_EQ(shownRow(), 0);
    EXPECT_TRUE(w().holdRepaints(false));
    EXPECT_GT(field.paints, 0) << "ending the hold paints at once, with no pump";
    EXPECT_EQ(shownRow(), 1);

    field.paints = 0;
    w().holdRepaints(true);
    core().clickList().selectRow(0);
    settle();
    runDialogLoopUntil([&] { return field.paints > 0; });
    EXPECT_GT(field.paints, 0) << "a dialog's event loop paints the window beneath it";
    EXPECT_EQ(shownRow(), 0);
    w().holdRepaints(false);
}
