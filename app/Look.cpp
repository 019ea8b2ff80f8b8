#include "app/Look.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QWidget>
#include <cstring>

#include "core/view/Contrast.h"

namespace pressark::app {

namespace {

view::Colour colourOf(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// Keeps a widget's tinted text readable: the desktop's palette may change beneath it (a switch
// to a dark theme while the program runs).
class TextTint : public QObject {
  public:
    TextTint(QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole background)
        : QObject(&widget), widget_(widget), text_(text), background_(background) {
        widget.installEventFilter(this);
    }
    bool tints(QPalette::ColorRole text) const { return text == text_; }
    // wanted: the colour to tint towards; none for the desktop's own colour of the role.
    void apply(const QColor& wanted) {
        wanted_ = wanted;
        applying_ = true;
        QPalette pal = widget_.palette();
        const QPalette desktop =
            widget_.parentWidget() ? widget_.parentWidget()->palette() : QApplication::palette();
        const QColor towards = wanted_.isValid() ? wanted_ : desktop.color(QPalette::Active, text_);
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, text_, readableOn(towards, pal.color(group, background_)));
        widget_.setPalette(pal);
        applying_ = false;
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange && !applying_) apply(wanted_);
        return false;
    }

  private:
    QWidget& widget_;
    QPalette::ColorRole text_, background_;
    QColor wanted_;
    bool applying_ = false;
};

}  // namespace

bool styleNamed(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE")) return true;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strncmp(word, "--", 2) == 0) ++word;
        if (std::strcmp(word, "-style") == 0 || std::strncmp(word, "-style=", 7) == 0) return true;
    }
    return false;
}

void applyLook(QApplication& app, bool keepNamedStyle) {
    if (!keepNamedStyle) app.setStyle(QStyleFactory::create("Fusion"));
    QString family = "Sans Serif";
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : {"Tahoma", "Liberation Sans", "DejaVu Sans"})
        if (installed.contains(candidate)) {
            family = candidate;
            break;
        }
    QFont font(family);
    font.setPixelSize(11);
    app.setFont(font);
}

double contrastRatio(const QColor& a, const QColor& b) {
    return view::contrastRatio(colourOf(a), colourOf(b));
}

QColor readableOn(const QColor& wanted, const QColor& background) {
    const view::Colour c = view::readableOn(colourOf(wanted), colourOf(background));
    return QColor(c.red, c.green, c.blue);
}

void keepReadable(QWidget& widget, QPalette::ColorRole role, QPalette::ColorRole against) {
    tintText(widget, role, QColor(), against);
}

void tintText(QWidget& widget, QPalette::ColorRole text, const QColor& wanted,
              QPalette::ColorRole background) {
    TextTint* tint = nullptr;
    for (QObject* child : widget.children())
        if (auto* t = dynamic_cast<TextTint*>(child); t && t->tints(text)) tint = t;
    if (!tint) tint = new TextTint(widget, text, background);
    tint->apply(wanted);
}

}  // namespace pressark::app
