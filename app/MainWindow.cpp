#include "app/MainWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindowStateChangeEvent>
#include <optional>

#include "app/ClickListView.h"
#include "app/HotKeyEdit.h"
#include "app/ListKeys.h"
#include "app/Look.h"
#include "app/Tray.h"
#include "core/view/Layout.h"

namespace pressark::app {

using view::ControlId;

namespace {

// Screen readers take a plain widget for a filler and a label for static text: the window
// shows as a frame, and the run's progress as a status bar, whose description (the whole
// text, never elided) they are told of at each change. An interface made earlier (by an event
// of the widget's construction) gives way to this one.
void giveRole(QWidget& widget, QAccessible::Role role) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(new QAccessibleWidget(&widget, role));
}

}  // namespace

MainWindow::MainWindow(Pressark& program, platform::Screen& screen,
                       std::function<bool()> trayAvailable, QWidget* parent)
    : QWidget(parent), controls_(*this, program), screen_(screen), core_(program) {
    setObjectName("mainWindow");
    giveRole(*this, QAccessible::Window);
    // The window manager and the tray draw the icon small; small images decode quickly at
    // start-up. The tray shares this icon object.
    for (const char* file : {":/pressark/icon-32.png", ":/pressark/icon-64.png"})
        icon_.addFile(file);
    setWindowIcon(icon_);
    tray_ = new Tray(program, *this, icon_, std::move(trayAvailable));

    versionLabel = widget<QLabel>(ControlId::Version);
    progressLabel = widget<QLabel>(ControlId::Progress);
    progressFont_ = progressLabel->font();
    giveRole(*progressLabel, QAccessible::StatusBar);
    progressLabel->setAccessibleName(QStringLiteral("Progress"));
    progressLabel->setAccessibleDescription(progressLabel->text());
    // The banner keeps its own colours, and the version over its light end with them.
    auto* banner = widget<QLabel>(ControlId::Banner);
    banner->setAccessibleName(view::kApplicationTitle);
    QPalette onBanner = versionLabel->palette();
    onBanner.setColor(QPalette::WindowText, QColor(0x10, 0x2a, 0x5c));
    versionLabel->setPalette(onBanner);
    xField = widget<QLineEdit>(ControlId::XField);
    yField = widget<QLineEdit>(ControlId::YField);
    delayField = widget<QLineEdit>(ControlId::DelayField);
    clickTypeField = widget<QComboBox>(ControlId::ClickTypeField);
    startHotkeyField = widget<HotKeyEdit>(ControlId::StartHotkeyField);
    stopHotkeyField = widget<HotKeyEdit>(ControlId::StopHotkeyField);
    repeatsField = widget<QLineEdit>(ControlId::RepeatsField);
    delaySpreadField = widget<QLineEdit>(ControlId::DelaySpreadField);
    positionSpreadField = widget<QLineEdit>(ControlId::PositionSpreadField);
    holdField = widget<QLineEdit>(ControlId::HoldField);
    timeLimitField = widget<QLineEdit>(ControlId::TimeLimitField);
    atPointerCheck = widget<QCheckBox>(ControlId::AtPointerCheck);
    untilStoppedCheck = widget<QCheckBox>(ControlId::UntilStoppedCheck);
    captureHotkeyField = widget<HotKeyEdit>(ControlId::CaptureHotkeyField);
    hotkeyHint = widget<QLabel>(ControlId::HotkeyHint);
    clickList = widget<ClickListView>(ControlId::ClickList);
    keepReadable(*clickList, QPalette::Highlight, QPalette::HighlightedText);
    minimizeOnStartCheck = widget<QCheckBox>(ControlId::MinimizeOnStartCheck);
    captureButton = widget<QPushButton>(ControlId::CaptureButton);
    addListKeys(*this);
}

// --- the view roles

QLineEdit* MainWindow::edit(view::Field field) const {
    switch (field) {
        case view::Field::XCoord:
            return xField;
        case view::Field::YCoord:
            return yField;
        case view::Field::Delay:
            return delayField;
        case view::Field::DelaySpread:
            return delaySpreadField;
        case view::Field::PositionSpread:
            return positionSpreadField;
        case view::Field::Hold:
            return holdField;
        case view::Field::TimeLimit:
            return timeLimitField;
        case view::Field::Repeats:
            break;
    }
    return repeatsField;
}

void MainWindow::showHotkeyHint(const QString& shortText, const QString& whole) {
    // Word wrap breaks after hyphens too: a word joiner after each keeps an option such as
    // --capture whole on its line, and shows nothing.
    QString text = shortText;
    text.replace(QStringLiteral("-"), QStringLiteral("-\u2060"));
    hotkeyHint->setTextFormat(Qt::PlainText);
    hotkeyHint->setText(text);
    hotkeyHint->setToolTip(whole);
    hotkeyHint->show();
}

HotKeyEdit* MainWindow::hotkeyEdit(view::HotkeyField field) const {
    switch (field) {
        case view::HotkeyField::Start:
            return startHotkeyField;
        case view::HotkeyField::Stop:
            return stopHotkeyField;
        case view::HotkeyField::Capture:
            break;
    }
    return captureHotkeyField;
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
    return clickTypeField->currentText().toStdString();
}

void MainWindow::setClickTypeIndex(int index) {
    clickTypeField->setCurrentIndex(index);
}

bool MainWindow::isChecked(view::Check check) {
    return (check == view::Check::AtPointer ? atPointerCheck : untilStoppedCheck)->isChecked();
}

void MainWindow::setChecked(view::Check check, bool checked) {
    (check == view::Check::AtPointer ? atPointerCheck : untilStoppedCheck)->setChecked(checked);
}

platform::HotkeyCombo MainWindow::hotkeyValue(view::HotkeyField field) {
    return hotkeyEdit(field)->value();
}

void MainWindow::setHotkeyValue(view::HotkeyField field, platform::HotkeyCombo value) {
    hotkeyEdit(field)->setValue(value);
}

bool MainWindow::minimizeOnStartChecked() {
    return minimizeOnStartCheck->isChecked();
}

void MainWindow::setMinimizeOnStartChecked(bool checked) {
    minimizeOnStartCheck->setChecked(checked);
}

void MainWindow::setVersionText(const std::string& text) {
    versionLabel->setText(QString::fromStdString(text));
    versionLabel->adjustSize();
}

bool MainWindow::showPlaying(bool playing) {
    return tray_->showPlaying(playing);
}

void MainWindow::setProgressText(const std::string& text) {
    tray_->showProgress(text);
    const QString shown = QString::fromStdString(text);
    // "44/100000" cut to "44/1000" would read as another number: a text wider than the label
    // takes the largest smaller font that fits it whole (kSmallestFittedFont).
    QFont font = progressFont_;
    for (int px = font.pixelSize(); px > view::kSmallestFittedFont; --px) {
        if (QFontMetrics(font).horizontalAdvance(shown) <= progressLabel->contentsRect().width())
            break;
        font.setPixelSize(px - 1);
    }
    progressLabel->setFont(font);
    if (progressLabel->accessibleDescription() != shown) {
        progressLabel->setAccessibleDescription(shown);
        QAccessibleEvent told(progressLabel, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&told);
    }
    progressLabel->setText(QFontMetrics(font).elidedText(shown, Qt::ElideRight,
                                                         progressLabel->contentsRect().width()));
}

void MainWindow::setCommandEnabled(view::EntryCommand command, bool enabled) {
    const auto button = [command] {
        switch (command) {
            case view::EntryCommand::Update:
                return ControlId::UpdateButton;
            case view::EntryCommand::MoveUp:
                return ControlId::MoveUpButton;
            case view::EntryCommand::MoveDown:
                return ControlId::MoveDownButton;
            case view::EntryCommand::Delete:
                break;
        }
        return ControlId::DeleteButton;
    };
    widget(button())->setEnabled(enabled);
}

void MainWindow::showCaptureButton(const std::string& caption, view::Colour colour) {
    tintText(*captureButton, QPalette::ButtonText, QColor(colour.red, colour.green, colour.blue),
             QPalette::Button);
    captureButton->setText(
        QString::fromStdString(view::withMnemonic(ControlId::CaptureButton, caption)));
    tray_->showCapturing(core_.recorder().captureButtonOffersStop());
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

void MainWindow::showAndRaise() {
    if (minimizedForRun_ && QGuiApplication::platformName().startsWith("wayland")) hide();
    minimizedForRun_ = false;
    // A window hidden into the tray is still minimised; it comes back in its normal state.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::minimizeForRun() {
    // The state change below is delivered synchronously, so the flag covers exactly it.
    minimizingForRun_ = true;
    showMinimized();
    minimizingForRun_ = false;
    minimizedForRun_ = true;
}

view::Point MainWindow::position() {
    return {x(), y()};
}

void MainWindow::moveTo(view::Point topLeft) {
    move(topLeft.x, topLeft.y);
}

namespace {

// A rectangle of physical pixels in Qt's pixels: each screen keeps its corner where it is and
// scales what lies within it.
QRect inQtPixels(const QRect& physical) {
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        if (!QRect(area.topLeft(), (QSizeF(area.size()) * ratio).toSize())
                 .contains(physical.topLeft()))
            continue;
        return QRect(area.topLeft() + (physical.topLeft() - area.topLeft()) / ratio,
                     (QSizeF(physical.size()) / ratio).toSize());
    }
    return physical;
}

}  // namespace

QRect MainWindow::primaryInQtPixels() {
    const platform::PixelPoint corner = screen_.corner().value_or(platform::PixelPoint{});
    return inQtPixels(QRect(corner.x, corner.y, screen_.width(), screen_.height()));
}

view::Rect MainWindow::inWindowPixels(view::Rect onDesktop) {
    const QRect area =
        inQtPixels(QRect(onDesktop.x, onDesktop.y, onDesktop.width, onDesktop.height));
    return view::Rect{area.x(), area.y(), area.width(), area.height()};
}

void MainWindow::centre() {
    // Centred on the primary screen when first shown: the one the system's backend counts the
    // clicks from. Qt's own can be the whole desktop: with Xinerama it has one screen across
    // every monitor, and the window would stand across the two in the middle.
    QRect area;
    if (screen_.corner())
        area = primaryInQtPixels();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (!area.isEmpty())
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// --- window events

void MainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    core_.windowShown(!e->spontaneous());
}

void MainWindow::closeEvent(QCloseEvent* e) {
    core_.close();
    e->accept();
    // Closing the main window ends the program, also when the window was hidden (the
    // application does not quit on its own when its last window closes, because of the tray).
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    if (!(windowState() & Qt::WindowMinimized) || (old & Qt::WindowMinimized)) return;
    // A run's own minimise leaves the window on the task bar.
    if (minimizingForRun_) return;
    tray_->windowMinimised();
}

}  // namespace pressark::app
