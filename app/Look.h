#pragma once
#include <QColor>
#include <QPalette>

class QApplication;
class QWidget;

namespace pressark::app {

// Whether the command line or QT_STYLE_OVERRIDE names a Qt style; read before QApplication
// takes -style out of the arguments.
bool styleNamed(int argc, char** argv);

// The application's style and font. The colours are the desktop's palette, whole: a dark or
// high-contrast theme reads as it does in every other program. The style is Fusion, which the
// fixed layout is measured for and which paints every control from that palette, unless the
// user named another (styleNamed). The font is an 11-pixel sans serif (Tahoma where installed,
// else a close match): the layout's places are measured for it.
void applyLook(QApplication& app, bool keepNamedStyle = false);

// view::contrastRatio and view::readableOn (core/view/Contrast.h) for Qt's colours.
double contrastRatio(const QColor& a, const QColor& b);
QColor readableOn(const QColor& wanted, const QColor& background);
// Sets a text role of the widget's palette to wanted as far as it reads on the widget's own
// colour of the background role; again after each change of the palette beneath it.
void tintText(QWidget& widget, QPalette::ColorRole text, const QColor& wanted,
              QPalette::ColorRole background);
// The desktop's own colour of the role, as far as it reads against the other: many desktops'
// selection is too light for its white text.
void keepReadable(QWidget& widget, QPalette::ColorRole role, QPalette::ColorRole against);

}  // namespace pressark::app
