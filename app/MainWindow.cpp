#include "app/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QThread>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/ClickListView.h"
#include "app/HotKeyEdit.h"
#include "app/Tray.h"
#include "core/clicklist/ClickEntries.h"
#include "core/view/Layout.h"

namespace pressark::app {

namespace {

using view::ControlId;
using view::ControlKind;

// A one-pixel grey line (a bevel of the design).
QFrame* makeLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0xa0, 0xa0, 0xa0));
    line->setPalette(pal);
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

// The banner of this logical size for a screen of this many pixels per logical pixel. Above 1
// it comes from the double-size image, smoothly scaled to the exact pixel size, so that 1.25
// and 1.5 are as sharp as 2; a plain upscale of the 1x image would be blurred.
QPixmap bannerPixmap(QSize logical, qreal pixelRatio) {
    if (pixelRatio <= 1.0) return QPixmap(":/pressark/banner.png");
    QPixmap pixmap = QPixmap(":/pressark/banner@2x.png")
                         .scaled((QSizeF(logical) * pixelRatio).toSize(), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

// A small note in brown, in a smaller font, wrapped to its place.
QLabel* makeHint(QWidget* parent) {
    auto* hint = new QLabel(parent);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = hint->font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 0.8);
    else
        f.setPixelSize(std::max(8, f.pixelSize() * 4 / 5));
    hint->setFont(f);
    QPalette pal = hint->palette();
    pal.setColor(QPalette::WindowText, QColor(0x80, 0x40, 0x00));
    hint->setPalette(pal);
    hint->hide();  // until a system needs it (showHotkeyHint)
    return hint;
}

// A push button that Return and the keypad's Enter press while it has the focus, as Space
// does, as in any dialog. Not an auto-default button: the window is no dialog with a default
// button, and Enter in a field presses none.
class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

QPushButton* makeButton(const char* text, QWidget* parent) {
    auto* button = new PushButton(text, parent);
    button->setAutoDefault(false);
    return button;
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

QRect rectOf(const view::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Places a control where the table says. A caption of no width takes its text's size; the
// check box widens from its designed width towards its text's natural width where this
// platform's font needs a little more, within its group.
void place(QWidget* w, const view::Control& c) {
    const view::Rect& r = c.place;
    if (c.kind == ControlKind::Caption && r.width == 0) {
        w->move(r.x, r.y);
        w->adjustSize();
        return;
    }
    int width = r.width;
    if (c.kind == ControlKind::CheckBox)
        width = std::clamp(w->sizeHint().width(), r.width, w->parentWidget()->width() - r.x);
    w->setGeometry(r.x, r.y, width, r.height);
}

}  // namespace

MainWindow::MainWindow(Pressark& program, platform::Screen& screen,
                       std::function<bool()> trayAvailable, QWidget* parent)
    : QWidget(parent), screen_(screen), core_(program) {
    setObjectName("mainWindow");
    buildLayout();
    tray_ = new Tray(program, *this, icon_, std::move(trayAvailable));
}

void MainWindow::buildLayout() {
    setWindowTitle(view::kApplicationTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(view::kWindowWidth, view::kWindowHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The window manager and the tray draw the icon small; small images decode quickly at
    // start-up. The tray shares this icon object.
    for (const char* file : {":/pressark/icon-32.png", ":/pressark/icon-64.png"})
        icon_.addFile(file);
    setWindowIcon(icon_);

    // A group comes before the controls inside it in the table: every parent exists already.
    for (const view::Control& c : view::kControls) {
        QWidget* w = make(c, widget(c.parent));
        widgets_[rowOf(c.id)] = w;
        w->setObjectName(c.name);
        w->setEnabled(c.enabledAtStart);
        if (c.bold) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
        place(w, c);
        if (c.command) runOn(w, *c.command);
    }
    versionLabel = widget<QLabel>(ControlId::Version);
    progressLabel = widget<QLabel>(ControlId::Progress);
    progressFont_ = progressLabel->font();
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
    minimizeOnStartCheck = widget<QCheckBox>(ControlId::MinimizeOnStartCheck);
    captureButton = widget<QPushButton>(ControlId::CaptureButton);

    nameFields();
    keepFieldsClearOfCaptions();
    const auto order = view::tabOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(widget(order[i]->id), widget(order[i + 1]->id));
}

// The control of one row of the table, by its kind, unplaced.
QWidget* MainWindow::make(const view::Control& c, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::Banner: {
            auto* banner = new QLabel(parent);
            banner->setPixmap(
                bannerPixmap(QSize(c.place.width, c.place.height), devicePixelRatioF()));
            return banner;
        }
        case ControlKind::Line:
            return makeLine(parent);
        case ControlKind::Group:
            return new FramedGroup(c.caption, parent);
        case ControlKind::Caption:
            return new QLabel(c.caption, parent);
        case ControlKind::Button:
            return makeButton(c.caption, parent);
        case ControlKind::Field:
            return new QLineEdit(c.caption, parent);
        case ControlKind::DropDown: {
            auto* types = new QComboBox(parent);
            for (const char* name : clicklist::kClickTypes) types->addItem(name);
            types->setCurrentText(c.caption);
            return types;
        }
        case ControlKind::HotkeyField:
            return new HotKeyEdit(parent);  // shows the settings' hotkeys once the program starts
        case ControlKind::List: {
            auto* list = new ClickListView(core_.clickList(), parent);
            // At a fractional scale factor the list's header and viewport, placed on whole
            // pixels, cover the lines of its own frame: the same frame is drawn again on top
            // of them.
            auto* frame = new FrameOverlay(parent);
            frame->setGeometry(rectOf(c.place));
            return list;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(c.caption, parent);
        case ControlKind::CaptureButton: {
            QPushButton* button = makeButton(c.caption, parent);
            // Reached with Tab but not focused by a click, so that the click that stops a
            // capture leaves the focus where the user had it.
            button->setFocusPolicy(Qt::TabFocus);
            QPalette pal = button->palette();
            pal.setColor(QPalette::ButtonText, QColor(0, 0, 255));  // blue: it offers to start
            button->setPalette(pal);
            return button;
        }
        case ControlKind::Hint:
            return makeHint(parent);
    }
    return new QWidget(parent);
}

// Buttons run their command when clicked, the check box whenever it changes.
void MainWindow::runOn(QWidget* control, Command command) {
    Pressark& core = core_;
    const auto run = [&core, command] { core.run(command); };
    if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::toggled, this, run);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, run);
}

// Ties each caption to its field for screen readers and keyboard users, and names the field
// for them (the list is named by its group's caption).
void MainWindow::nameFields() {
    for (const view::Control& c : view::kControls) {
        QWidget* named = c.labels == ControlId::Window ? widget(c.id) : widget(c.labels);
        if (c.labels != ControlId::Window) widget<QLabel>(c.id)->setBuddy(named);
        if (c.accessibleName) named->setAccessibleName(c.accessibleName);
    }
}

// The design's field starts a few pixels after its caption; where this system's font makes a
// caption wider than the design's, the field's left edge moves right (its right edge stays) so
// that the two never touch. Fields designed with one left edge keep sharing one: as far right
// as the widest of their captions needs.
void MainWindow::keepFieldsClearOfCaptions() {
    for (const view::FieldColumn& column : view::fieldColumns()) {
        int left = 0;
        for (ControlId caption : column.captions)
            left = std::max(left, widget(caption)->geometry().right() + 1 + view::kCaptionGap);
        for (ControlId id : column.fields) {
            QWidget* field = widget(id);
            const int right = field->geometry().right();
            if (field->x() < left)
                field->setGeometry(left, field->y(), right + 1 - left, field->height());
        }
    }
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

void MainWindow::setProgressText(const std::string& text) {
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
    QPalette pal = captureButton->palette();
    pal.setColor(QPalette::ButtonText, QColor(colour.red, colour.green, colour.blue));
    captureButton->setPalette(pal);
    captureButton->setText(QString::fromStdString(caption));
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

std::optional<view::Rect> MainWindow::primaryArea() {
    const QRect area = primaryInQtPixels();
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
