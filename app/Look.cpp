/*
 * Sets one style and font application-wide, for widgets laid out at fixed pixel places.
 */
#include "app/Look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

namespace pressark::app {

void applyLook(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
    QString family = "Sans Serif";
    const QStringList installed = QFontDatabase::families();
    // Best first; with none installed, "Sans Serif" stays.
    for (const char* candidate : {"Tahoma", "Liberation Sans", "DejaVu Sans"})
        if (installed.contains(candidate)) {
            family = candidate;
            break;
        }
    QFont font(family);
    // Pixels, not points: setProgressText steps down from pixelSize(), which is -1 for a
    // point-sized font.
    font.setPixelSize(11);
    app.setFont(font);
}

}  // namespace pressark::app
