/*
 * Builds the main window at fixed coordinates, wires its controls to the handlers and ties the
 * window's life to the settings and the hotkeys. Construction runs in a set order: layout,
 * connections, tray, application event filter, then FormCreate, which loads the settings that the
 * window position and the hotkey fields are read from. Button clicks, hotkey events and filtered
 * messages reach their handlers through guarded, so a std::exception ends in a failure report
 * instead of passing into Qt's event loop. Closing saves the settings first; if that fails, the
 * window stays open with its hotkeys and runs as they were.
 */
#include "TpressarkMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <algorithm>

#include "ClickEntries.h"
#include "ClickListView.h"
#include "Events.h"
#include "GeneralUnit.h"
#include "HotKeyEdit.h"
#include "LocalOptions.h"

namespace {

// The parent owns the label, so the caller keeps a plain pointer. The font has to be set before
// the label is sized, or a bold text would be measured in the narrower regular font.
QLabel* makeLabel(QWidget* parent, const char* text, int x, int y, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    label->move(x, y);
    label->adjustSize();  // labels size themselves to their text
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* text, int x, int y, int w, int h) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(x, y, w, h);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const char* text, int x, int y, int w, int h) {
    auto* edit = new QLineEdit(text, parent);
    edit->setGeometry(x, y, w, h);
    return edit;
}

// A one-pixel grey line (a bevel of the design).
QFrame* makeLine(QWidget* parent, int x, int y, int w, int h) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    // With no frame shape the line is just the widget's own area, 553 by 1 for Bevel1. A child
    // widget does not fill its background by default, so without this the grey set below would not
    // show.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0xa0, 0xa0, 0xa0));
    line->setPalette(pal);
    line->setGeometry(x, y, w, h);
    return line;
}

// A group box whose caption sits on the frame's top line, as the design's coordinates assume.
// Painted by hand: a style sheet would slow the painting of every control inside it.
class FramedGroup : public QGroupBox {
  public:
    FramedGroup(const char* title, QWidget* parent) : QGroupBox(title, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        // Half the text height puts the frame's top line through the middle of the caption. A
        // rectangle's outline covers one pixel more than its size, hence the - 1: in a group 123
        // high with a font height of 16, top is 8, the height passed is 114 and the bottom line
        // falls on pixel row 122, the last one.
        const int top = fm.height() / 2;
        p.setPen(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(QRect(0, top, width() - 1, height() - top - 1));
        // A control inside the group repaints the group beneath it; the caption's text would be
        // laid out again each time, for every entry a playback shows.
        if (event->rect().top() >= fm.height()) return;
        // The caption starts 7 pixels in and is 4 wider than its text, which leaves 2 on each side
        // once centred. It is filled after the frame is drawn and before the text, so the line is
        // interrupted behind the caption.
        const QRect caption(7, 0, fm.horizontalAdvance(title()) + 4, fm.height());
        p.fillRect(caption, palette().window());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(caption, Qt::AlignCenter, title());
    }
};

void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

}  // namespace

TpressarkMain::TpressarkMain(platform::Platform platform, QWidget* parent)
    : QWidget(parent), platform_(std::move(platform)) {
    setObjectName("pressarkMain");
    buildLayout();
    connectHandlers();
    createTray();                    // tray: app/Tray.cpp
    qApp->installEventFilter(this);  // ApplicationEvents1: sees every message before dispatch
    // Comes last because it writes to the version label and the hotkey fields, which buildLayout
    // has to have created.
    FormCreate();
}

TpressarkMain::~TpressarkMain() {
    // The filter goes first, so that no application event is handed to this window once
    // FormDestroy has dropped the settings.
    qApp->removeEventFilter(this);
    FormDestroy();
}

// Coordinates of controls in a group count from the group's own corner, not the window's. Both
// groups start at x 8 and are 537 wide, which leaves 8 pixels at the right of the 553 wide window.
void TpressarkMain::buildLayout() {
    setWindowTitle(general::kApplicationTitle);
    // CustomizeWindowHint switches off the default title bar buttons, so just the ones listed
    // appear. There is no maximise button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(553, 432);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Child widgets inherit this palette. FramedGroup relies on it: it fills the space behind its
    // caption with its own window colour, which has to match the white around it.
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setWindowIcon(QIcon(":/pressark/icon.png"));

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 553, 57);
    Image1->setPixmap(QPixmap(":/pressark/banner.png"));

    Bevel1 = makeLine(this, 0, 63, 553, 1);

    // The text holds until FormCreate puts in the real version and sizes the label again.
    Label10 = makeLabel(this, "Version 1.0.0.0", 448, 34);

    // Click configuration
    GroupBox1 = new FramedGroup("Click configuration", this);
    GroupBox1->setGeometry(8, 70, 537, 123);
    QWidget* g1 = GroupBox1;
    Label1 = makeLabel(g1, "X Coordinate:", 16, 24);
    Label2 = makeLabel(g1, "Y Coordinate:", 16, 48);
    Label3 = makeLabel(g1, "Delay after click:", 16, 72);
    Label4 = makeLabel(g1, "Click type:", 16, 94);
    Label5 = makeLabel(g1, "milliseconds", 167, 72);
    Bevel2 = makeLine(g1, 256, 19, 1, 94);
    Label6 = makeLabel(g1, "Start Hotkey:", 263, 24);
    Label7 = makeLabel(g1, "Stop Hotkey:", 263, 48);
    Label9 = makeLabel(g1, "Capture Hotkey:", 263, 72);
    Label8 = makeLabel(g1, "Number of repeats:", 263, 94);
    Label11 = makeLabel(g1, "Current:", 440, 96);
    repeatProgressLabel = makeLabel(g1, "0/0", 488, 96, true);

    addBtn = makeButton(g1, "Add", 167, 18, 75, 25);
    updateBtn = makeButton(g1, "Update", 167, 44, 75, 25);
    updateBtn->setEnabled(false);
    xCoordEdit = makeEdit(g1, "100", 102, 21, 57, 21);
    yCoordEdit = makeEdit(g1, "100", 102, 45, 57, 21);
    delayEdit = makeEdit(g1, "1000", 102, 69, 57, 21);
    clickTypeCombo = new QComboBox(g1);
    clickTypeCombo->setGeometry(102, 93, 140, 21);
    // Items are added in the table's order, so an index in the combo box is also an index into
    // kClickTypes.
    for (const char* name : clicklist::kClickTypes) clickTypeCombo->addItem(name);
    clickTypeCombo->setCurrentIndex(0);
    HotKey1 = new HotKeyEdit(g1);
    HotKey1->setGeometry(344, 21, 89, 19);
    HotKey2 = new HotKeyEdit(g1);
    HotKey2->setGeometry(344, 45, 89, 19);
    setHotkeysBtn = makeButton(g1, "Set", 439, 18, 89, 25);
    mainRepeatsEdit = makeEdit(g1, "1", 376, 91, 57, 21);
    HotKey3 = new HotKeyEdit(g1);
    HotKey3->setGeometry(344, 69, 89, 19);

    // Tab order inside the group: Add, Update, X, Y, delay, type, HotKey1, HotKey2, Set,
    // repeats, HotKey3.
    QWidget* order1[] = {addBtn,        updateBtn,       xCoordEdit, yCoordEdit,
                         delayEdit,     clickTypeCombo,  HotKey1,    HotKey2,
                         setHotkeysBtn, mainRepeatsEdit, HotKey3};
    // Each step links one control to the next, so 11 controls make 10 links. Testing i + 1 keeps
    // order1[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order1); ++i) setTabOrder(order1[i], order1[i + 1]);

    // Clicks list
    GroupBox2 = new FramedGroup("Clicks list", this);
    GroupBox2->setGeometry(8, 199, 537, 218);
    QWidget* g2 = GroupBox2;
    clicksList = new ClickListView(g2);
    clicksList->setGeometry(16, 24, 408, 153);
    loadFromFileBtn = makeButton(g2, "Load from file", 16, 183, 98, 25);
    saveToFileBtn = makeButton(g2, "Save to file", 120, 182, 98, 25);
    startBtn = makeButton(g2, "Start", 430, 24, 98, 25);
    setBold(startBtn);
    moveUpBtn = makeButton(g2, "Move up", 430, 55, 98, 25);
    moveUpBtn->setEnabled(false);
    moveDownBtn = makeButton(g2, "Move down", 430, 86, 98, 25);
    moveDownBtn->setEnabled(false);
    deleteClickBtn = makeButton(g2, "Delete click", 430, 117, 98, 25);
    deleteClickBtn->setEnabled(false);
    clearListBtn = makeButton(g2, "Clear list", 430, 148, 98, 25);
    // The width below is held between 100 and 107, since 537 - 430 leaves 107 up to the group's
    // edge: a natural width of 104 stays 104, and one of 120 is cut to 107.
    minimizeOnStartCheckBox = new QCheckBox("Minimize on Start", g2);
    // Designed 100 wide; widened towards its text's natural width where this platform's font
    // needs a little more, within the group box.
    minimizeOnStartCheckBox->setGeometry(
        430, 183, std::clamp(minimizeOnStartCheckBox->sizeHint().width(), 100, 537 - 430), 17);
    advancedCaptureBtn = makeButton(g2, "Start advanced capture", 237, 182, 164, 25);
    // A click on this button leaves the keyboard focus where it was, and Tab passes it by, which
    // is why it is not in order2.
    advancedCaptureBtn->setFocusPolicy(Qt::NoFocus);
    setBold(advancedCaptureBtn);
    QPalette capturePal = advancedCaptureBtn->palette();
    capturePal.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    advancedCaptureBtn->setPalette(capturePal);

    QWidget* order2[] = {clicksList,     loadFromFileBtn, saveToFileBtn,
                         startBtn,       moveUpBtn,       moveDownBtn,
                         deleteClickBtn, clearListBtn,    minimizeOnStartCheckBox};
    for (std::size_t i = 0; i + 1 < std::size(order2); ++i) setTabOrder(order2[i], order2[i + 1]);
    // Joins the two chains: Tab goes from the last control of the first group to the first one of
    // the second.
    setTabOrder(HotKey3, clicksList);

    SaveDialog1 = {"CSV Files (*.csv)", "csv", ""};
    OpenDialog1 = {"CSV Files (*.csv)", "csv", ""};
}

void TpressarkMain::connectHandlers() {
    // The slot outlives this function, so it copies the member pointer. The inner lambda runs at
    // once inside guarded and may refer to it.
    auto on = [this](QPushButton* button, void (TpressarkMain::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    on(addBtn, &TpressarkMain::addBtnClick);
    on(updateBtn, &TpressarkMain::updateBtnClick);
    on(deleteClickBtn, &TpressarkMain::deleteClickBtnClick);
    on(moveUpBtn, &TpressarkMain::moveUpBtnClick);
    on(moveDownBtn, &TpressarkMain::moveDownBtnClick);
    on(clearListBtn, &TpressarkMain::clearListBtnClick);
    on(loadFromFileBtn, &TpressarkMain::loadFromFileBtnClick);
    on(saveToFileBtn, &TpressarkMain::saveToFileBtnClick);
    on(startBtn, &TpressarkMain::startBtnClick);
    on(setHotkeysBtn, &TpressarkMain::setHotkeysBtnClick);
    on(advancedCaptureBtn, &TpressarkMain::advancedCaptureBtnClick);
    connect(clicksList, &QTreeWidget::itemSelectionChanged, this,
            [this] { guarded([&] { clicksListChange(); }); });
    // toggled also fires when code changes the box, so FormShow's setChecked can land in this
    // handler; it then stores back the value just read from the options.
    connect(minimizeOnStartCheckBox, &QCheckBox::toggled, this,
            [this] { guarded([&] { minimizeOnStartCheckBoxClick(); }); });
}

void TpressarkMain::reportFailure(const std::string& message) {
    // The report adds a full stop unless the message already ends in punctuation that sorts
    // at or before it.
    std::string text = message;
    // "Disk full" ends in a letter and gets a full stop; "Stopped!" does not, as '!' is 33 and '.'
    // is 46. Without the cast, a non-ASCII last byte would be negative where char is signed and
    // would miss its full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    platform_.dialogs.failureReport(general::kApplicationTitle, text);
}

void TpressarkMain::errorBox(const char* text) {
    platform_.dialogs.messageBox(text, platform::BoxKind::Error);
}

// --- window life

void TpressarkMain::FormCreate() {
    const QString dir = QFileInfo(QString::fromStdString(platform_.programPath)).absolutePath();
    appDir = dir.toStdString();
    // absolutePath gives no closing slash except for a root folder: "/opt/pressark" becomes
    // "/opt/pressark/", while "/" stays as it is.
    if (appDir.empty() || appDir.back() != '/') appDir += '/';
    stopRequested = false;
    programVersion = general::GetFileVersionText();
    Label10->setText(QString::fromStdString("Version " + programVersion));
    Label10->adjustSize();
    // "pressark.ini" beside the program, or in the user's configuration folder when the
    // program's directory is not writable (see SettingsFilePath).
    localOptions = std::make_unique<TLocalOptions>(general::SettingsFilePath(appDir));
    restoreWindowPosition();
    UnregisterHotkeys();
    loadHotkeyControls();
    RegisterHotkeys();
}

// Needs localOptions, so FormCreate loads the settings before calling it.
void TpressarkMain::restoreWindowPosition() {
    const int x = localOptions->startX;
    const int y = localOptions->startY;
    // The saved corner has to lie on the screen: with a width of 1920, x 1919 is taken and 1920 is
    // not. A negative value on either axis also leads to the centring below.
    if (x >= 0 && y >= 0 && x < platform_.screen.width() && y < platform_.screen.height()) {
        move(x, y);
        return;
    }
    // Centred on the primary screen when first shown.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen at 0,0 this gives (1920 - 553) / 2 = 683 and (1080 - 432) / 2 =
        // 324. Adding the area's own corner keeps it right for a screen that does not start at
        // 0,0.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void TpressarkMain::loadHotkeyControls() {
    HotKey1->setValue(localOptions->startHotkey);
    HotKey2->setValue(localOptions->stopHotkey);
    HotKey3->setValue(localOptions->captureHotkey);
}

// Runs each time the program itself shows the window, not just the first time. A choice made since
// the start survives, because the box's handler has already put it into the options.
void TpressarkMain::FormShow() {
    minimizeOnStartCheckBox->setChecked(localOptions->minimizeOnStart);
}

// Changes the options in memory; FormClose saves them.
void TpressarkMain::minimizeOnStartCheckBoxClick() {
    localOptions->minimizeOnStart = minimizeOnStartCheckBox->isChecked();
}

void TpressarkMain::FormClose() {
    localOptions->startX = x();
    localOptions->startY = y();
    localOptions->SaveOptions();
    // Stands after the save on purpose: if SaveOptions throws, the hotkeys stay registered and a
    // running capture keeps its hook, as the window that stays open needs.
    UnregisterHotkeys();
    if (capturing) platform_.hook.unhookWindowsHookEx(hookHandle);
}

// The flag lets this be called before the destructor, which calls it again to no effect.
// Afterwards options() returns null.
void TpressarkMain::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    localOptions.reset();
}

// Restore1Click, Exit1Click, showAndRaise and changeEvent: app/Tray.cpp

// --- events

bool TpressarkMain::event(QEvent* e) {
    // The type check is what makes the cast below valid. The event counts as handled even when its
    // handler failed, since guarded has reported that already.
    if (e->type() == platform::HotkeyEventType) {
        const int id = static_cast<platform::HotkeyEvent*>(e)->id();
        guarded([&] { WMHotKey(id); });
        return true;
    }
    return QWidget::event(e);
}

bool TpressarkMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == platform::CancelJournalEventType) {
        // Stays false if the handler throws, so the event then goes on to its receiver instead of
        // being swallowed.
        bool handled = false;
        guarded([&] { handled = ApplicationEvents1Message(e); });
        return handled;
    }
    return QWidget::eventFilter(watched, e);
}

void TpressarkMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    windowClosed = false;  // playback: runs may play again
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they clear windowClosed above but do not reload the check box.
    if (!e->spontaneous()) guarded([&] { FormShow(); });
}

void TpressarkMain::closeEvent(QCloseEvent* e) {
    if (guarded([&] { FormClose(); })) {
        // Set after FormClose has succeeded and not before: an abandoned close must not end the
        // runs in progress.
        windowClosed = true;  // playback: every run in progress ends at its next check
        e->accept();
        // Closing the main window ends the program, also when the window was hidden (the
        // application does not quit on its own when its last window closes, because of the tray).
        QCoreApplication::quit();
    } else {
        e->ignore();  // the settings could not be written: the window stays open
    }
}
