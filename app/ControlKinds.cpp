#include "app/ControlKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "app/ClickListView.h"
#include "app/HotKeyEdit.h"
#include "app/Look.h"
#include "core/clicklist/ClickEntries.h"

namespace pressark::app {

namespace {

using view::ControlKind;

// A one-pixel line (a bevel of the design), in the palette's mid tone.
QFrame* makeLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setBackgroundRole(QPalette::Mid);
    line->setAutoFillBackground(true);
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
        // Halfway between the window and the palette's mid tone, light or dark alike.
        const QColor window = palette().color(QPalette::Window);
        const QColor mid = palette().color(QPalette::Mid);
        p.setPen(QColor((window.red() + mid.red()) / 2, (window.green() + mid.green()) / 2,
                        (window.blue() + mid.blue()) / 2));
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

// A small note in brown (as dark or light as reads on the window), in a smaller font, wrapped
// to its place.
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
    tintText(*hint, QPalette::WindowText, QColor(0x80, 0x40, 0x00), QPalette::Window);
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

}  // namespace

QWidget* makeControl(const view::Control& c, QWidget* parent, clicklist::ClickList& list) {
    // With its Alt letter marked: a button or check box is pressed, a caption's field focused.
    const std::string marked = view::withMnemonic(c.id, c.caption);
    const char* text = marked.c_str();
    switch (c.kind) {
        case ControlKind::Banner: {
            auto* banner = new QLabel(parent);
            banner->setPixmap(
                bannerPixmap(QSize(c.place.width, c.place.height), parent->devicePixelRatioF()));
            return banner;
        }
        case ControlKind::Line:
            return makeLine(parent);
        case ControlKind::Group:
            return new FramedGroup(c.caption, parent);
        case ControlKind::Caption:
            return new QLabel(text, parent);
        case ControlKind::Button:
            return makeButton(text, parent);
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
            auto* view = new ClickListView(list, parent);
            // At a fractional scale factor the list's header and viewport, placed on whole
            // pixels, cover the lines of its own frame: the same frame is drawn again on top
            // of them.
            auto* frame = new FrameOverlay(parent);
            frame->setGeometry(c.place.x, c.place.y, c.place.width, c.place.height);
            return view;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::CaptureButton: {
            QPushButton* button = makeButton(text, parent);
            // Reached with Tab but not focused by a click, so that the click that stops a
            // capture leaves the focus where the user had it.
            button->setFocusPolicy(Qt::TabFocus);
            // Blue: it offers to start.
            tintText(*button, QPalette::ButtonText, QColor(0, 0, 255), QPalette::Button);
            return button;
        }
        case ControlKind::Hint:
            return makeHint(parent);
    }
    return new QWidget(parent);
}

}  // namespace pressark::app
