// The window's controls against the design: place, size, caption, tab order, initial state.
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <set>

#include "HotKeyEdit.h"
#include "MainWindowFixture.h"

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
        {"clicksListGroup", m.clicksListGroup, {8, 199, 537, 218}, "Clicks list"},
        {"configDivider", m.configDivider, {256, 19, 1, 94}, ""},
        {"addBtn", m.addBtn, {167, 18, 75, 25}, "Add"},
        {"updateBtn", m.updateBtn, {167, 44, 75, 25}, "Update"},
        {"xCoordEdit", m.xCoordEdit, {102, 21, 57, 21}, "100"},
        {"yCoordEdit", m.yCoordEdit, {102, 45, 57, 21}, "100"},
        {"delayEdit", m.delayEdit, {102, 69, 57, 21}, "1000"},
        {"clickTypeCombo", m.clickTypeCombo, {102, 93, 140, 21}, "Single left click"},
        {"startHotkeyEdit", m.startHotkeyEdit, {344, 21, 89, 19}, captionOf(m.startHotkeyEdit)},
        {"stopHotkeyEdit", m.stopHotkeyEdit, {344, 45, 89, 19}, captionOf(m.stopHotkeyEdit)},
        {"setHotkeysBtn", m.setHotkeysBtn, {439, 18, 89, 25}, "Set"},
        {"mainRepeatsEdit", m.mainRepeatsEdit, {376, 91, 57, 21}, "1"},
        {"captureHotkeyEdit",
         m.captureHotkeyEdit,
         {344, 69, 89, 19},
         captionOf(m.captureHotkeyEdit)},
        {"clicksList", m.clicksList, {16, 24, 408, 153}, ""},
        {"loadFromFileBtn", m.loadFromFileBtn, {16, 183, 98, 25}, "Load from file"},
        {"saveToFileBtn", m.saveToFileBtn, {120, 182, 98, 25}, "Save to file"},
        {"startBtn", m.startBtn, {430, 24, 98, 25}, "Start"},
        {"moveUpBtn", m.moveUpBtn, {430, 55, 98, 25}, "Move up"},
        {"moveDownBtn", m.moveDownBtn, {430, 86, 98, 25}, "Move down"},
        {"deleteClickBtn", m.deleteClickBtn, {430, 117, 98, 25}, "Delete click"},
        {"clearListBtn", m.clearListBtn, {430, 148, 98, 25}, "Clear list"},
        {"minimizeOnStartCheckBox",
         m.minimizeOnStartCheckBox,
         {430, 183, std::clamp(m.minimizeOnStartCheckBox->sizeHint().width(), 100, 107), 17},
         "Minimize on Start"},
        {"advancedCaptureBtn", m.advancedCaptureBtn, {237, 182, 164, 25}, "Start advanced capture"},
    };
    for (const auto& p : fixed) {
        EXPECT_EQ(p.widget->geometry(), p.rect) << p.name;
        EXPECT_EQ(captionOf(p.widget), p.caption) << p.name;
    }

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

TEST_F(MainWindowTest, NoCaptionIsClipped) {
    auto& m = open();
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
    // Every control lies inside its parent.
    for (QWidget* parent : {static_cast<QWidget*>(&m), static_cast<QWidget*>(m.clickConfigGroup),
                            static_cast<QWidget*>(m.clicksListGroup)})
        for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(parent->rect().contains(c->geometry()))
                << c->metaObject()->className() << " at " << c->x() << "," << c->y();
}

TEST_F(MainWindowTest, InitialStateAndLooks) {
    auto& m = open();
    EXPECT_TRUE(m.addBtn->isEnabled());
    EXPECT_TRUE(m.clearListBtn->isEnabled());
    EXPECT_FALSE(m.updateBtn->isEnabled());
    EXPECT_FALSE(m.moveUpBtn->isEnabled());
    EXPECT_FALSE(m.moveDownBtn->isEnabled());
    EXPECT_FALSE(m.deleteClickBtn->isEnabled());
    EXPECT_FALSE(m.minimizeOnStartCheckBox->isChecked());
    EXPECT_EQ(m.clickTypeCombo->count(), 4);
    EXPECT_EQ(m.clickTypeCombo->itemText(3), "Double right click");
    EXPECT_TRUE(m.repeatProgressLabel->font().bold());
    EXPECT_TRUE(m.startBtn->font().bold());
    EXPECT_TRUE(m.advancedCaptureBtn->font().bold());
    EXPECT_EQ(m.advancedCaptureBtn->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(m.advancedCaptureBtn->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(m.font().pixelSize(), 11);
    EXPECT_EQ(m.clicksList->model()->rowCount(), 0);

    // The list's columns.
    const QAbstractItemModel* model = m.clicksList->model();
    const char* titles[] = {"No", "X", "Y", "Click type", "Delay"};
    const int widths[] = {30, 50, 50, 100, 50};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
        EXPECT_EQ(m.clicksList->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(
        model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
        Qt::AlignHCenter);
    EXPECT_EQ(m.clicksList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(m.clicksList->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(m.clicksList->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(MainWindowTest, TabOrderFollowsTheDesign) {
    auto& m = open();
    QWidget* expected[] = {
        m.addBtn,          m.updateBtn,       m.xCoordEdit,        m.yCoordEdit,
        m.delayEdit,       m.clickTypeCombo,  m.startHotkeyEdit,   m.stopHotkeyEdit,
        m.setHotkeysBtn,   m.mainRepeatsEdit, m.captureHotkeyEdit, m.clicksList,
        m.loadFromFileBtn, m.saveToFileBtn,   m.startBtn,          m.moveUpBtn,
        m.moveDownBtn,     m.deleteClickBtn,  m.clearListBtn,      m.minimizeOnStartCheckBox};
    const std::set<QWidget*> controls(std::begin(expected), std::end(expected));
    // Walk the focus chain, skipping the inner parts of compound widgets.
    auto nextControl = [&](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!controls.count(w));
        return w;
    };
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i)
        EXPECT_EQ(nextControl(expected[i]), expected[i + 1]) << i;
    EXPECT_FALSE(controls.count(m.advancedCaptureBtn));
}
