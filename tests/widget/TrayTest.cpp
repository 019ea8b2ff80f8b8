// The tray icon and the hidden window: what minimising, the tray's commands and the
// minimise before a run do to the window, with and without a tray.
#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <fstream>

#include "app/Tray.h"
#include "core/settings/Settings.h"
#include "tests/widget/MainWindowFixture.h"

namespace {

class TrayTest : public MainWindowTest {
  protected:
    // Opens and shows the window at a known place, with or without a tray.
    MainWindow& openShown(bool tray = true) {
        trayPresent = tray;
        trayAvailable = [this] { return trayPresent; };
        open();
        w().move(120, 80);
        w().show();
        settleAll();
        return w();
    }
    // The window system minimises the window (title bar button, window menu), as opposed to
    // the program asking for it through the widget.
    void minimiseByWindowSystem() {
        w().windowHandle()->setWindowStates(Qt::WindowMinimized);
        settleAll();
    }
    void settleAll() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    bool shownNormal() { return w().isVisible() && !w().isMinimized(); }
    bool minimisedShown() { return w().isVisible() && w().isMinimized(); }

    bool trayPresent = true;
};

}  // namespace

TEST_F(TrayTest, IconMenuAndTooltip) {
    auto& m = open();
    ASSERT_NE(m.tray().icon(), nullptr);
    EXPECT_TRUE(m.tray().icon()->isVisible());  // from creation, before the window is shown
    EXPECT_FALSE(m.tray().icon()->icon().isNull());
    EXPECT_EQ(m.tray().icon()->toolTip(), "Ombrix Pressark");
    ASSERT_EQ(m.tray().icon()->contextMenu(), m.tray().menu());

    const QList<QAction*> items = m.tray().menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], m.tray().restoreAction());
    EXPECT_EQ(items[0]->text(), "Restore");
    EXPECT_EQ(items[1], m.tray().stopAction());
    EXPECT_EQ(items[1]->text(), "Stop");
    EXPECT_FALSE(items[1]->isVisible());  // only while a run plays or a capture records
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], m.tray().exitAction());
    EXPECT_EQ(items[3]->text(), "Exit");
    EXPECT_EQ(m.tray().menu()->defaultAction(), m.tray().restoreAction());
    EXPECT_TRUE(m.tray().restoreAction()->font().bold());
    EXPECT_FALSE(m.tray().exitAction()->font().bold());
}

TEST_F(TrayTest, MinimisingHidesIntoTheTrayAndRestoreBringsItBackInPlace) {
    std::ofstream(dir / "pressark.ini") << "[General]\nMinimizeOnStart=1\n";
    auto& m = openShown();
    const QPoint place = m.pos();
    minimiseByWindowSystem();
    EXPECT_TRUE(m.isHidden());

    // The show handler runs again on the way back: the box shows the stored setting again.
    {
        const QSignalBlocker keepTheSetting(m.minimizeOnStartCheck);
        m.minimizeOnStartCheck->setChecked(false);
    }
    m.tray().restoreAction()->trigger();
    settleAll();
    EXPECT_TRUE(shownNormal());
    EXPECT_EQ(m.pos(), place);
    EXPECT_TRUE(m.minimizeOnStartCheck->isChecked());

    // And again: hiding is not a one-off.
    minimiseByWindowSystem();
    EXPECT_TRUE(m.isHidden());
}

// A StatusNotifierItem tray sends a click as Trigger and never a double click; an XEmbed
// tray (and Windows) sends the double click.
TEST_F(TrayTest, TheTraysOwnClickRestores) {
    const struct {
        bool singleActivation;
        QSystemTrayIcon::ActivationReason restores;
    } trays[] = {{false, QSystemTrayIcon::DoubleClick}, {true, QSystemTrayIcon::Trigger}};
    for (const auto& tray : trays) {
        SCOPED_TRACE(tray.singleActivation ? "StatusNotifierItem tray" : "XEmbed tray");
        auto& m = openShown();
        m.tray().setSingleActivationTray(tray.singleActivation);
        minimiseByWindowSystem();
        ASSERT_TRUE(m.isHidden());
        for (auto why : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick,
                         QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick}) {
            if (why == tray.restores) continue;
            emit m.tray().icon()->activated(why);
            settleAll();
            EXPECT_TRUE(m.isHidden()) << "activation " << why;
        }
        emit m.tray().icon()->activated(tray.restores);
        settleAll();
        EXPECT_TRUE(shownNormal());
    }
}

TEST_F(TrayTest, WithoutATrayMinimisingIsOrdinaryUntilATrayAppears) {
    auto& m = openShown(false);
    minimiseByWindowSystem();
    EXPECT_TRUE(minimisedShown());

    m.showAndRaise();  // as a stop request or the end of a capture would
    settleAll();
    EXPECT_TRUE(shownNormal());

    trayPresent = true;
    minimiseByWindowSystem();
    EXPECT_TRUE(m.isHidden());
}

TEST_F(TrayTest, ARunsMinimiseGoesToTheTaskBarNotTheTray) {
    auto& m = openShown();
    m.minimizeForRun();
    settleAll();
    EXPECT_TRUE(minimisedShown());

    // The exception covers that one minimise only.
    m.showAndRaise();
    settleAll();
    ASSERT_TRUE(shownNormal());
    minimiseByWindowSystem();
    EXPECT_TRUE(m.isHidden());

    // From the tray it comes out onto the task bar, still minimised.
    m.minimizeForRun();
    settleAll();
    EXPECT_TRUE(minimisedShown());
}

TEST_F(TrayTest, ExitWhileHiddenEndsTheProgramWithTheCloseHandling) {
    auto& m = openShown();
    const QPoint place = m.pos();
    minimiseByWindowSystem();
    ASSERT_TRUE(m.isHidden());

    QTimer::singleShot(0, m.tray().exitAction(), &QAction::trigger);
    QTimer guard;  // ends the loop if the program would not
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "Exit did not end the program";
    EXPECT_EQ(m.core().settings().startX, place.x());
    EXPECT_EQ(m.core().settings().startY, place.y());
}

// What the tray shows during a run, seen at every pump, and its Stop ending the run.
TEST_F(TrayTest, ARunsProgressInTheTooltipAndStopInTheMenu) {
    const struct {
        bool untilStopped;
        const char* progressAtThird;
    } runs[] = {{false, "Ombrix Pressark \u2013 3/5"}, {true, "Ombrix Pressark \u2013 3"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.progressAtThird);
        auto& m = open();
        add("10", "20", "Single left click", "100");
        m.repeatsField->setText("5");
        m.untilStoppedCheck->setChecked(run.untilStopped);
        int presses = 0;
        bool stopShownThroughout = true;
        QString tooltipAtThird;
        fake.everyPump = [&] {
            presses = static_cast<int>(fake.logOf({"press left"}).size());
            stopShownThroughout = stopShownThroughout && m.tray().stopAction()->isVisible();
            if (presses > 5) core().run(Command::StopPlayback);  // Stop missed its moment
            if (presses == 3 && tooltipAtThird.isEmpty()) {
                tooltipAtThird = m.tray().icon()->toolTip();
                m.tray().stopAction()->trigger();
            }
        };
        core().run(Command::StartPlayback);
        fake.everyPump = nullptr;
        EXPECT_EQ(tooltipAtThird, QString::fromUtf8(run.progressAtThird));
        EXPECT_TRUE(stopShownThroughout);
        EXPECT_EQ(fake.logOf({"press left"}).size(), 3u) << "Stop did not end the run";
        EXPECT_EQ(m.tray().icon()->toolTip(), "Ombrix Pressark");
        EXPECT_FALSE(m.tray().stopAction()->isVisible());
        EXPECT_EQ(m.windowTitle(), "Ombrix Pressark");
        fake.clearLog();
    }
}

TEST_F(TrayTest, StopInTheMenuEndsACaptureAsItsHotkeyDoes) {
    auto& m = open();
    core().run(Command::ToggleCapture);
    ASSERT_TRUE(core().recorder().capturing());
    EXPECT_TRUE(m.tray().stopAction()->isVisible());
    EXPECT_EQ(m.tray().icon()->toolTip(), "Ombrix Pressark");
    m.tray().stopAction()->trigger();
    EXPECT_FALSE(core().recorder().capturing());
    EXPECT_FALSE(m.tray().stopAction()->isVisible());
    EXPECT_EQ(m.captureButton->text().toStdString(),
              view::withMnemonic(view::ControlId::CaptureButton, "Start advanced capture"));
}
