#include "app/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSystemTrayIcon>
#include <QThread>
#include <algorithm>

#include "app/ClickListView.h"
#include "app/HotKeyEdit.h"
#include "core/FailureReport.h"
#include "core/clicklist/ClickEntries.h"

namespace pressark::app {

namespace {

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
        const int top = fm.height() / 2;
        p.setPen(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(QRect(0, top, width() - 1, height() - top - 1));
        // A control inside the group repaints the group beneath it; the caption's text would be
        // laid out again each time, for every entry a playback shows.
        if (event->rect().top() >= fm.height()) return;
        const QRect caption(7, 0, fm.horizontalAdvance(title()) + 4, fm.height());
        p.fillRect(caption, palette().window());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(caption, Qt::AlignCenter, title());
    }
};

// The banner for a screen of this many pixels per logical pixel. Above 1 it comes from the
// double-size image, smoothly scaled to the exact pixel size, so that 1.25 and 1.5 are as sharp
// as 2; a plain upscale of the 1x image would be blurred.
QPixmap bannerPixmap(qreal pixelRatio) {
    if (pixelRatio <= 1.0) return QPixmap(":/pressark/banner.png");
    const QSize logical(553, 57);
    QPixmap pixmap = QPixmap(":/pressark/banner@2x.png")
                         .scaled((QSizeF(logical) * pixelRatio).toSize(), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

// Ties a caption to its field for screen readers and keyboard users, and names the field for
// them. The design's field starts a few pixels after its caption; where this system's font
// makes the caption wider than the design's, the field's left edge moves right (its right edge
// stays) so that the two never touch.
constexpr int kCaptionGap = 4;
void labelField(QLabel* label, QWidget* field, const char* name) {
    label->setBuddy(field);
    field->setAccessibleName(name);
}
void keepClearOfCaptions(std::initializer_list<QLabel*> labels,
                         std::initializer_list<QWidget*> fields) {
    int left = 0;
    for (QLabel* label : labels) left = std::max(left, label->geometry().right() + 1 + kCaptionGap);
    for (QWidget* field : fields) {
        const int right = field->geometry().right();
        if (field->x() < left)
            field->setGeometry(left, field->y(), right + 1 - left, field->height());
    }
}

// A frame as the style draws a sunken panel's, over whatever lies beneath, taking no input.
class FrameOverlay : public QWidget {
  public:
    explicit FrameOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = rect();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.frameShape = QFrame::StyledPanel;
        style()->drawPrimitive(QStyle::PE_Frame, &option, &p, this);
    }
};

void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

}  // namespace

MainWindow::MainWindow(platform::Platform platform, std::function<bool()> trayAvailable,
                       QWidget* parent)
    : QWidget(parent),
      trayAvailable_(trayAvailable
                         ? std::move(trayAvailable)
                         : std::function<bool()>(&QSystemTrayIcon::isSystemTrayAvailable)),
      core_(std::make_unique<Pressark>(platform,
                                       view::Views{*this, *this, *this, *this, *this, *this})) {
    setObjectName("mainWindow");
    buildLayout();
    connectCommands();
    createTray();  // Tray.cpp
    core_->start();
}

MainWindow::~MainWindow() {
    // The controls show the program's list and run its commands: they go first, then the
    // program.
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
    core_.reset();
}

void MainWindow::buildLayout() {
    setWindowTitle(kApplicationTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(553, 432);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The window manager and the tray draw the icon small; small images decode quickly at
    // start-up. The tray shares this icon object.
    for (const char* file : {":/pressark/icon-32.png", ":/pressark/icon-64.png"})
        icon_.addFile(file);
    setWindowIcon(icon_);

    banner = new QLabel(this);
    banner->setGeometry(0, 0, 553, 57);
    banner->setPixmap(bannerPixmap(devicePixelRatioF()));

    bannerLine = makeLine(this, 0, 63, 553, 1);

    versionLabel = makeLabel(this, "Version 1.0.0.0", 448, 34);

    // Click configuration
    clickConfigGroup = new FramedGroup("Click configuration", this);
    clickConfigGroup->setGeometry(8, 70, 537, 123);
    QWidget* g1 = clickConfigGroup;
    xCoordLabel = makeLabel(g1, "X Coordinate:", 16, 24);
    yCoordLabel = makeLabel(g1, "Y Coordinate:", 16, 48);
    delayLabel = makeLabel(g1, "Delay after click:", 16, 72);
    clickTypeLabel = makeLabel(g1, "Click type:", 16, 94);
    millisecondsLabel = makeLabel(g1, "milliseconds", 167, 72);
    configDivider = makeLine(g1, 256, 19, 1, 94);
    startHotkeyLabel = makeLabel(g1, "Start Hotkey:", 263, 24);
    stopHotkeyLabel = makeLabel(g1, "Stop Hotkey:", 263, 48);
    captureHotkeyLabel = makeLabel(g1, "Capture Hotkey:", 263, 72);
    repeatsLabel = makeLabel(g1, "Number of repeats:", 263, 94);
    currentLabel = makeLabel(g1, "Current:", 440, 96);
    repeatProgressLabel = makeLabel(g1, "0/0", 488, 96, true);

    addButton = makeButton(g1, "Add", 167, 18, 75, 25);
    updateButton = makeButton(g1, "Update", 167, 44, 75, 25);
    updateButton->setEnabled(false);
    xCoordEdit = makeEdit(g1, "100", 102, 21, 57, 21);
    yCoordEdit = makeEdit(g1, "100", 102, 45, 57, 21);
    delayEdit = makeEdit(g1, "1000", 102, 69, 57, 21);
    clickTypeCombo = new QComboBox(g1);
    clickTypeCombo->setGeometry(102, 93, 140, 21);
    for (const char* name : clicklist::kClickTypes) clickTypeCombo->addItem(name);
    clickTypeCombo->setCurrentIndex(0);
    startHotkeyEdit = new HotKeyEdit(g1);
    startHotkeyEdit->setGeometry(344, 21, 89, 19);
    stopHotkeyEdit = new HotKeyEdit(g1);
    stopHotkeyEdit->setGeometry(344, 45, 89, 19);
    setHotkeysButton = makeButton(g1, "Set", 439, 18, 89, 25);
    repeatsEdit = makeEdit(g1, "1", 376, 91, 57, 21);
    captureHotkeyEdit = new HotKeyEdit(g1);
    captureHotkeyEdit->setGeometry(344, 69, 89, 19);

    labelField(xCoordLabel, xCoordEdit, "X coordinate");
    labelField(yCoordLabel, yCoordEdit, "Y coordinate");
    labelField(delayLabel, delayEdit, "Delay after click in milliseconds");
    labelField(clickTypeLabel, clickTypeCombo, "Click type");
    labelField(startHotkeyLabel, startHotkeyEdit, "Start hotkey");
    labelField(stopHotkeyLabel, stopHotkeyEdit, "Stop hotkey");
    labelField(captureHotkeyLabel, captureHotkeyEdit, "Capture hotkey");
    labelField(repeatsLabel, repeatsEdit, "Number of repeats");
    // The three hotkey fields share one left edge.
    keepClearOfCaptions({startHotkeyLabel, stopHotkeyLabel, captureHotkeyLabel},
                        {startHotkeyEdit, stopHotkeyEdit, captureHotkeyEdit});
    keepClearOfCaptions({xCoordLabel, yCoordLabel, delayLabel, clickTypeLabel},
                        {xCoordEdit, yCoordEdit, delayEdit, clickTypeCombo});
    keepClearOfCaptions({repeatsLabel}, {repeatsEdit});

    // Tab order inside the group: Add, Update, X, Y, delay, type, startHotkeyEdit, stopHotkeyEdit,
    // Set, repeats, captureHotkeyEdit.
    QWidget* order1[] = {addButton,        updateButton,   xCoordEdit,       yCoordEdit,
                         delayEdit,        clickTypeCombo, startHotkeyEdit,  stopHotkeyEdit,
                         setHotkeysButton, repeatsEdit,    captureHotkeyEdit};
    for (std::size_t i = 0; i + 1 < std::size(order1); ++i) setTabOrder(order1[i], order1[i + 1]);

    // Clicks list
    clickListGroup = new FramedGroup("Clicks list", this);
    clickListGroup->setGeometry(8, 199, 537, 218);
    QWidget* g2 = clickListGroup;
    clickList = new ClickListView(core_->clickList(), g2);
    clickList->setGeometry(16, 24, 408, 153);
    // At a fractional scale factor the list's header and viewport, placed on whole pixels,
    // cover the lines of its own frame: the same frame is drawn again on top of them.
    auto* listFrame = new FrameOverlay(g2);
    listFrame->setGeometry(clickList->geometry());
    loadFromFileButton = makeButton(g2, "Load from file", 16, 183, 98, 25);
    saveToFileButton = makeButton(g2, "Save to file", 120, 182, 98, 25);
    startButton = makeButton(g2, "Start", 430, 24, 98, 25);
    setBold(startButton);
    moveUpButton = makeButton(g2, "Move up", 430, 55, 98, 25);
    moveUpButton->setEnabled(false);
    moveDownButton = makeButton(g2, "Move down", 430, 86, 98, 25);
    moveDownButton->setEnabled(false);
    deleteClickButton = makeButton(g2, "Delete click", 430, 117, 98, 25);
    deleteClickButton->setEnabled(false);
    clearListButton = makeButton(g2, "Clear list", 430, 148, 98, 25);
    minimizeOnStartCheckBox = new QCheckBox("Minimize on Start", g2);
    // Designed 100 wide; widened towards its text's natural width where this platform's font
    // needs a little more, within the group box.
    minimizeOnStartCheckBox->setGeometry(
        430, 183, std::clamp(minimizeOnStartCheckBox->sizeHint().width(), 100, 537 - 430), 17);
    advancedCaptureButton = makeButton(g2, "Start advanced capture", 237, 182, 164, 25);
    // Reached with Tab (last in the order) but not focused by a click, so that the click that
    // stops a capture leaves the focus where the user had it.
    advancedCaptureButton->setFocusPolicy(Qt::TabFocus);
    setBold(advancedCaptureButton);
    QPalette capturePal = advancedCaptureButton->palette();
    capturePal.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    advancedCaptureButton->setPalette(capturePal);

    clickList->setAccessibleName("Clicks list");

    QWidget* order2[] = {clickList,
                         loadFromFileButton,
                         saveToFileButton,
                         startButton,
                         moveUpButton,
                         moveDownButton,
                         deleteClickButton,
                         clearListButton,
                         minimizeOnStartCheckBox,
                         advancedCaptureButton};
    for (std::size_t i = 0; i + 1 < std::size(order2); ++i) setTabOrder(order2[i], order2[i + 1]);
    setTabOrder(captureHotkeyEdit, clickList);
}

void MainWindow::connectCommands() {
    Pressark& core = *core_;
    const auto on = [this, &core](QPushButton* button, Command command) {
        connect(button, &QPushButton::clicked, this, [&core, command] { core.run(command); });
    };
    on(addButton, Command::AddEntry);
    on(updateButton, Command::UpdateEntry);
    on(deleteClickButton, Command::DeleteEntry);
    on(moveUpButton, Command::MoveEntryUp);
    on(moveDownButton, Command::MoveEntryDown);
    on(clearListButton, Command::ClearList);
    on(loadFromFileButton, Command::LoadList);
    on(saveToFileButton, Command::SaveList);
    on(startButton, Command::StartPlayback);
    on(setHotkeysButton, Command::ApplyHotkeys);
    on(advancedCaptureButton, Command::ToggleCapture);
    connect(minimizeOnStartCheckBox, &QCheckBox::toggled, this,
            [&core] { core.run(Command::MinimizeOnStartChanged); });
}

// --- the view roles

QLineEdit* MainWindow::edit(view::Field field) const {
    switch (field) {
        case view::Field::XCoord:
            return xCoordEdit;
        case view::Field::YCoord:
            return yCoordEdit;
        case view::Field::Delay:
            return delayEdit;
        case view::Field::Repeats:
            break;
    }
    return repeatsEdit;
}

void MainWindow::showHotkeyHint(const QString& shortText, const QString& whole) {
    if (!hotkeyHint) {
        // Under Set, beside the stop and capture fields: the free corner of the hotkey area.
        hotkeyHint = new QLabel(clickConfigGroup);
        hotkeyHint->setObjectName("hotkeyHint");
        hotkeyHint->setGeometry(439, 45, 92, 46);
        hotkeyHint->setWordWrap(true);
        hotkeyHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f = hotkeyHint->font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * 0.8);
        else
            f.setPixelSize(std::max(8, f.pixelSize() * 4 / 5));
        hotkeyHint->setFont(f);
        QPalette pal = hotkeyHint->palette();
        pal.setColor(QPalette::WindowText, QColor(0x80, 0x40, 0x00));
        hotkeyHint->setPalette(pal);
    }
    hotkeyHint->setText(shortText);
    hotkeyHint->setToolTip(whole);
    hotkeyHint->show();
}

HotKeyEdit* MainWindow::hotkeyEdit(view::HotkeyField field) const {
    switch (field) {
        case view::HotkeyField::Start:
            return startHotkeyEdit;
        case view::HotkeyField::Stop:
            return stopHotkeyEdit;
        case view::HotkeyField::Capture:
            break;
    }
    return captureHotkeyEdit;
}

std::string MainWindow::fieldText(view::Field field) {
    return edit(field)->text().toStdString();
}

void MainWindow::setFieldText(view::Field field, const std::string& text) {
    // Playback refills the fields for every entry, mostly with the texts they hold.
    QLineEdit* e = edit(field);
    const QString value = QString::fromStdString(text);
    if (e->text() != value) e->setText(value);
}

std::string MainWindow::clickTypeText() {
    return clickTypeCombo->currentText().toStdString();
}

void MainWindow::setClickTypeIndex(int index) {
    clickTypeCombo->setCurrentIndex(index);
}

hotkeys::HotkeyCombo MainWindow::hotkeyValue(view::HotkeyField field) {
    return hotkeyEdit(field)->value();
}

void MainWindow::setHotkeyValue(view::HotkeyField field, hotkeys::HotkeyCombo value) {
    hotkeyEdit(field)->setValue(value);
}

bool MainWindow::minimizeOnStartChecked() {
    return minimizeOnStartCheckBox->isChecked();
}

void MainWindow::setMinimizeOnStartChecked(bool checked) {
    minimizeOnStartCheckBox->setChecked(checked);
}

void MainWindow::setVersionText(const std::string& text) {
    versionLabel->setText(QString::fromStdString(text));
    versionLabel->adjustSize();
}

void MainWindow::setProgressText(const std::string& text) {
    repeatProgressLabel->setText(QString::fromStdString(text));
}

void MainWindow::setCommandEnabled(view::EntryCommand command, bool enabled) {
    switch (command) {
        case view::EntryCommand::Update:
            updateButton->setEnabled(enabled);
            break;
        case view::EntryCommand::MoveUp:
            moveUpButton->setEnabled(enabled);
            break;
        case view::EntryCommand::MoveDown:
            moveDownButton->setEnabled(enabled);
            break;
        case view::EntryCommand::Delete:
            deleteClickButton->setEnabled(enabled);
            break;
    }
}

void MainWindow::showCaptureButton(const std::string& caption, view::Colour colour) {
    QPalette pal = advancedCaptureButton->palette();
    pal.setColor(QPalette::ButtonText, QColor(colour.red, colour.green, colour.blue));
    advancedCaptureButton->setPalette(pal);
    advancedCaptureButton->setText(QString::fromStdString(caption));
}

void MainWindow::showSelection(int row) {
    clickList->showSelection(row);
}

void MainWindow::followListEnd() {
    clickList->scrollByPixels(ClickListView::kAppendScrollPixels);
}

void MainWindow::pauseListRedraw() {
    clickList->pauseRedraw();
}

void MainWindow::resumeListRedraw() {
    clickList->resumeRedraw();
}

// The window's children are painted together, into the window's backing store, when Qt
// delivers the window an update request. While repaints are held, the request is put back at
// the end of the queue, so the pump that holds them never paints, and the list takes the
// core's selection only when the hold ends; ending it sends a request at once. A dialog
// opened meanwhile runs an event loop of its own, where the request is let through: the
// window goes on painting beneath it.
bool MainWindow::holdRepaints(bool held) {
    const bool before = repaintsHeld_;
    repaintsHeld_ = held;
    repaintsHeldAtLoopLevel_ = QThread::currentThread()->loopLevel();
    clickList->holdSelection(held);
    if (!held && before) {
        QEvent request(QEvent::UpdateRequest);
        QWidget::event(&request);
    }
    return before;
}

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::UpdateRequest && repaintsHeld_) {
        if (QThread::currentThread()->loopLevel() == repaintsHeldAtLoopLevel_) {
            // Delivered by a later pass of the queue, not this one.
            QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
            return true;
        }
        clickList->holdSelection(false);  // shown under the dialog; held again below
        clickList->holdSelection(true);
    }
    return QWidget::event(e);
}

view::Point MainWindow::position() {
    return {x(), y()};
}

void MainWindow::moveTo(view::Point topLeft) {
    move(topLeft.x, topLeft.y);
}

void MainWindow::centre() {
    // Centred on the primary screen when first shown.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// --- window events

void MainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    core_->windowShown(!e->spontaneous());
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!core_->close()) {
        e->ignore();  // the settings could not be written: the window stays open
        return;
    }
    e->accept();
    // Closing the main window ends the program, also when the window was hidden (the
    // application does not quit on its own when its last window closes, because of the tray).
    QCoreApplication::quit();
}

}  // namespace pressark::app
