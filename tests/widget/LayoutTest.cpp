// The window's controls against the design: place, size, caption, tab order, initial state.
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <set>

#include "app/HotKeyEdit.h"
#include "tests/widget/MainWindowFixture.h"

using app::HotKeyEdit;

namespace {

struct Placed {
    const char* name;
    QWidget* widget;
    QRect rect;
    QString caption;
};

QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

}  // namespace

TEST_F(MainWindowTest, ControlsStandWhereTheDesignPutsThem) {
    auto& m = open();
    EXPECT_EQ(m.size(), QSize(553, 432));
    EXPECT_EQ(m.windowTitle(), "Ombrix Pressark");
    EXPECT_EQ(m.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowMinimizeButtonHint);

    const Placed fixed[] = {
        {"banner", m.banner, {0, 0, 553, 57}, ""},
        {"bannerLine", m.bannerLine, {0, 63, 553, 1}, ""},
        {"clickConfigGroup", m.clickConfigGroup, {8, 70, 537, 123}, "Click configuration"},
        {"clickListGroup", m.clickListGroup, {8, 199, 537, 218}, "Clicks list"},
        {"configDivider", m.configDivider, {256, 19, 1, 94}, ""},
        {"addButton", m.addButton, {167, 18, 75, 25}, "Add"},
        {"updateButton", m.updateButton, {167, 44, 75, 25}, "Update"},
        {"xCoordEdit", m.xCoordEdit, {102, 21, 57, 21}, "100"},
        {"yCoordEdit", m.yCoordEdit, {102, 45, 57, 21}, "100"},
        {"delayEdit", m.delayEdit, {102, 69, 57, 21}, "1000"},
        {"clickTypeCombo", m.clickTypeCombo, {102, 93, 140, 21}, "Single left click"},
        {"setHotkeysButton", m.setHotkeysButton, {439, 18, 89, 25}, "Set"},
        {"repeatsEdit", m.repeatsEdit, {376, 91, 57, 21}, "1"},
        {"clickList", m.clickList, {16, 24, 408, 153}, ""},
        {"loadFromFileButton", m.loadFromFileButton, {16, 183, 98, 25}, "Load from file"},
        {"saveToFileButton", m.saveToFileButton, {120, 182, 98, 25}, "Save to file"},
        {"startButton", m.startButton, {430, 24, 98, 25}, "Start"},
        {"moveUpButton", m.moveUpButton, {430, 55, 98, 25}, "Move up"},
        {"moveDownButton", m.moveDownButton, {430, 86, 98, 25}, "Move down"},
        {"deleteClickButton", m.deleteClickButton, {430, 117, 98, 25}, "Delete click"},
        {"clearListButton", m.clearListButton, {430, 148, 98, 25}, "Clear list"},
        {"minimizeOnStartCheckBox",
         m.minimizeOnStartCheckBox,
         {430, 183, std::clamp(m.minimizeOnStartCheckBox->sizeHint().width(), 100, 107), 17},
         "Minimize on Start"},
        {"advancedCaptureButton",
         m.advancedCaptureButton,
         {237, 182, 164, 25},
         "Start advanced capture"},
    };
    for (const auto& p : fixed) {
        EXPECT_EQ(p.widget->geometry(), p.rect) << p.name;
        EXPECT_EQ(captionOf(p.widget), p.caption) << p.name;
    }

    // The hotkey fields end where the design ends them (433) and share a left edge: the
    // design's 344, or as far right as the widest of their captions needs, never further.
    int captionsEnd = 0;
    for (QLabel* l : {m.startHotkeyLabel, m.stopHotkeyLabel, m.captureHotkeyLabel})
        captionsEnd = std::max(captionsEnd, l->x() + l->width());
    const int left = m.startHotkeyEdit->x();
    EXPECT_TRUE(left == 344 || left == captionsEnd + 4)
        << left << " for captions ending at " << captionsEnd;
    const int rows[] = {21, 45, 69};
    HotKeyEdit* hotkeyFields[] = {m.startHotkeyEdit, m.stopHotkeyEdit, m.captureHotkeyEdit};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hotkeyFields[i]->geometry(),
                  QRect(QPoint(left, rows[i]), QPoint(432, rows[i] + 18)))
            << i;

    // Labels size themselves to their text from the designed top-left corner.
    const Placed labels[] = {
        {"xCoordLabel", m.xCoordLabel, {16, 24, 0, 0}, "X Coordinate:"},
        {"yCoordLabel", m.yCoordLabel, {16, 48, 0, 0}, "Y Coordinate:"},
        {"delayLabel", m.delayLabel, {16, 72, 0, 0}, "Delay after click:"},
        {"clickTypeLabel", m.clickTypeLabel, {16, 94, 0, 0}, "Click type:"},
        {"millisecondsLabel", m.millisecondsLabel, {167, 72, 0, 0}, "milliseconds"},
        {"startHotkeyLabel", m.startHotkeyLabel, {263, 24, 0, 0}, "Start Hotkey:"},
        {"stopHotkeyLabel", m.stopHotkeyLabel, {263, 48, 0, 0}, "Stop Hotkey:"},
        {"captureHotkeyLabel", m.captureHotkeyLabel, {263, 72, 0, 0}, "Capture Hotkey:"},
        {"repeatsLabel", m.repeatsLabel, {263, 94, 0, 0}, "Number of repeats:"},
        {"currentLabel", m.currentLabel, {440, 96, 0, 0}, "Current:"},
        {"repeatProgressLabel", m.repeatProgressLabel, {488, 96, 0, 0}, "0/0"},
        {"versionLabel", m.versionLabel, {448, 34, 0, 0}, "Version 1.0.0.0"},
    };
    for (const auto& p : labels) {
        EXPECT_EQ(p.widget->pos(), p.rect.topLeft()) << p.name;
        EXPECT_EQ(captionOf(p.widget), p.caption) << p.name;
        const int textWidth = QFontMetrics(p.widget->font()).horizontalAdvance(captionOf(p.widget));
        EXPECT_GE(p.widget->width(), textWidth) << p.name << " is clipped";
    }
}

// Run again by ScaleFactors below with QT_SCALE_FACTOR set: a caption that fits at 1 may not
// at 1.5 where the system's font metrics round otherwise.
TEST_F(MainWindowTest, NoCaptionIsClippedOrTouching) {
    auto& m = open();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(m.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    for (QPushButton* b : m.findChildren<QPushButton*>()) {
        const int need = QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8;
        EXPECT_LE(need, b->width()) << b->text().toStdString();
    }
    {
        QCheckBox* box = m.minimizeOnStartCheckBox;
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        const QRect textRect = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), textRect.width());
    }
    // A caption at its natural width keeps clear of every other control in its group.
    for (QGroupBox* group : {m.clickConfigGroup, m.clickListGroup})
        for (QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect clearance = label->geometry().adjusted(0, 0, 3, 0);
            for (QWidget* other : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == label) continue;
                EXPECT_FALSE(clearance.intersects(other->geometry()))
                    << label->text().toStdString() << " touches "
                    << other->metaObject()->className() << " at " << other->x() << ","
                    << other->y();
            }
        }
    // Every control lies inside its parent.
    for (QWidget* parent : {static_cast<QWidget*>(&m), static_cast<QWidget*>(m.clickConfigGroup),
                            static_cast<QWidget*>(m.clickListGroup)})
        for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(parent->rect().contains(c->geometry()))
                << c->metaObject()->className() << " at " << c->x() << "," << c->y();
}

TEST_F(MainWindowTest, InitialStateAndLooks) {
    auto& m = open();
    EXPECT_TRUE(m.addButton->isEnabled());
    EXPECT_TRUE(m.clearListButton->isEnabled());
    EXPECT_FALSE(m.updateButton->isEnabled());
    EXPECT_FALSE(m.moveUpButton->isEnabled());
    EXPECT_FALSE(m.moveDownButton->isEnabled());
    EXPECT_FALSE(m.deleteClickButton->isEnabled());
    EXPECT_FALSE(m.minimizeOnStartCheckBox->isChecked());
    EXPECT_EQ(m.clickTypeCombo->count(), 4);
    EXPECT_EQ(m.clickTypeCombo->itemText(3), "Double right click");
    EXPECT_TRUE(m.repeatProgressLabel->font().bold());
    EXPECT_TRUE(m.startButton->font().bold());
    EXPECT_TRUE(m.advancedCaptureButton->font().bold());
    EXPECT_EQ(m.advancedCaptureButton->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    // Reached with Tab, not taken by a click.
    EXPECT_EQ(m.advancedCaptureButton->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(m.font().pixelSize(), 11);
    EXPECT_EQ(m.clickList->model()->rowCount(), 0);

    // The list's columns.
    const QAbstractItemModel* model = m.clickList->model();
    const char* titles[] = {"No", "X", "Y", "Click type", "Delay"};
    const int widths[] = {30, 50, 50, 100, 50};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
        EXPECT_EQ(m.clickList->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(
        model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
        Qt::AlignHCenter);
    EXPECT_EQ(m.clickList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(m.clickList->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(m.clickList->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(MainWindowTest, TabOrderFollowsTheDesign) {
    auto& m = open();
    QWidget* expected[] = {m.addButton,
                           m.updateButton,
                           m.xCoordEdit,
                           m.yCoordEdit,
                           m.delayEdit,
                           m.clickTypeCombo,
                           m.startHotkeyEdit,
                           m.stopHotkeyEdit,
                           m.setHotkeysButton,
                           m.repeatsEdit,
                           m.captureHotkeyEdit,
                           m.clickList,
                           m.loadFromFileButton,
                           m.saveToFileButton,
                           m.startButton,
                           m.moveUpButton,
                           m.moveDownButton,
                           m.deleteClickButton,
                           m.clearListButton,
                           m.minimizeOnStartCheckBox,
                           m.advancedCaptureButton};
    const std::set<QWidget*> controls(std::begin(expected), std::end(expected));
    // Walk the focus chain, skipping the inner parts of compound widgets.
    auto nextControl = [&](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!controls.count(w));
        return w;
    };
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i)
        EXPECT_EQ(nextControl(expected[i]), expected[i + 1]) << i;
    for (QWidget* w : expected)
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->metaObject()->className();
}

TEST_F(MainWindowTest, EveryFieldHasANameAndACaption) {
    auto& m = open();
    QWidget* fields[] = {m.xCoordEdit,      m.yCoordEdit,     m.delayEdit,         m.clickTypeCombo,
                         m.startHotkeyEdit, m.stopHotkeyEdit, m.captureHotkeyEdit, m.repeatsEdit};
    const auto labels = m.findChildren<QLabel*>();
    for (QWidget* field : fields) {
        EXPECT_FALSE(field->accessibleName().isEmpty()) << field->metaObject()->className();
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [&](QLabel* l) { return l->buddy() == field; });
        ASSERT_NE(caption, labels.end()) << field->accessibleName().toStdString();
        // The caption stands left of its field on the same row.
        EXPECT_LT((*caption)->x(), field->x()) << field->accessibleName().toStdString();
        EXPECT_LT(std::abs((*caption)->geometry().center().y() - field->geometry().center().y()), 6)
            << field->accessibleName().toStdString();
    }
    EXPECT_FALSE(m.clickList->accessibleName().isEmpty());
}

// The banner keeps its logical size and is drawn from as many pixels as the screen has.
TEST_F(MainWindowTest, BannerMatchesTheScreensPixels) {
    auto& m = open();
    const qreal ratio = m.devicePixelRatioF();
    const QPixmap banner = m.banner->pixmap();
    EXPECT_EQ(m.banner->size(), QSize(553, 57));
    EXPECT_DOUBLE_EQ(banner.devicePixelRatio(), ratio);
    EXPECT_EQ(banner.size(), (QSizeF(553, 57) * ratio).toSize());
}

// The looks above again in a fresh process at each scale factor the program supports well
// (the factor must be set before the application starts).
TEST(ScaleFactors, CaptionsAndBannerHoldAtEachFactor) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "already scaled";
    for (const char* factor : {"1.25", "1.5", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", factor);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=MainWindowTest.NoCaptionIsClippedOrTouching:"
                     "MainWindowTest.BannerMatchesTheScreensPixels:"
                     "MainWindowTest.ControlsStandWhereTheDesignPutsThem"});
        ASSERT_TRUE(child.waitForFinished(60000)) << factor;
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << "at " << factor << ":\n" << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 3 tests")) << out.toStdString();
    }
}
