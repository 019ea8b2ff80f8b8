#include "ListDump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTextStream>

#include "ClickListView.h"
#include "TpressarkMain.h"

namespace {

void writeRows(const ClickListView& list, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    for (int r = 0; r < list.count(); ++r) {
        out << list.caption(r);
        for (const QString& t : list.texts(r)) out << '|' << t;
        out << '\n';
    }
}

// Sees the close request; once it has been handled, a window that is no longer visible has
// really closed (a refused close leaves it open).
class DumpOnClose : public QObject {
public:
    DumpOnClose(TpressarkMain& window, QString path)
        : QObject(&window), window_(window), path_(std::move(path)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!window_.isVisible()) writeRows(*window_.clicksList, path_);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    TpressarkMain& window_;
    QString path_;
};

}  // namespace

void dumpListOnClose(TpressarkMain& window, const QString& path) {
    window.installEventFilter(new DumpOnClose(window, path));
}
