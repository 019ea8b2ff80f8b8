#include "platform/portal/FileChooser.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QFileInfo>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

namespace pressark::platform::portal {

namespace {

const QString kFileChooser = QStringLiteral("org.freedesktop.portal.FileChooser");

// A filter as the portal takes it, a(sa(us)): a name and its glob patterns (kind 0).
struct FilterPattern {
    uint kind = 0;
    QString pattern;
};
struct Filter {
    QString name;
    QList<FilterPattern> patterns;
};

}  // namespace

}  // namespace pressark::platform::portal

Q_DECLARE_METATYPE(pressark::platform::portal::FilterPattern)
Q_DECLARE_METATYPE(pressark::platform::portal::Filter)
Q_DECLARE_METATYPE(QList<pressark::platform::portal::Filter>)

namespace pressark::platform::portal {

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const FilterPattern& p) {
    out.beginStructure();
    out << p.kind << p.pattern;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, FilterPattern& p) {
    in.beginStructure();
    in >> p.kind >> p.pattern;
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const Filter& f) {
    out.beginStructure();
    out << f.name << f.patterns;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, Filter& f) {
    in.beginStructure();
    in >> f.name >> f.patterns;
    in.endStructure();
    return in;
}

// "CSV Files (*.csv)": the whole text names the filter, the bracket's words are its patterns.
Filter portalFilter(const std::string& text) {
    Filter filter{QString::fromStdString(text), {}};
    const auto open = text.rfind('('), close = text.rfind(')');
    const QString inside = open != std::string::npos && close > open
                               ? QString::fromStdString(text.substr(open + 1, close - open - 1))
                               : QStringLiteral("*");
    for (const QString& pattern : inside.split(' ', Qt::SkipEmptyParts))
        filter.patterns.append({0, pattern});
    return filter;
}

bool environmentNames(const char* variable, std::initializer_list<const char*> names) {
    const char* value = std::getenv(variable);
    if (!value) return false;
    // XDG_CURRENT_DESKTOP is a colon-separated list ("ubuntu:GNOME").
    for (const QString& part : QString::fromUtf8(value).split(':'))
        for (const char* name : names)
            if (part.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

bool desktopHasFileChooser() {
    if (std::filesystem::exists("/.flatpak-info") || std::getenv("SNAP")) return true;
    return environmentNames("XDG_CURRENT_DESKTOP", {"GNOME", "KDE"});
}

FileChooser::FileChooser()
    : requests_(QDBusConnection::sessionBus(), QStringLiteral("pressarkfile")) {
    qDBusRegisterMetaType<FilterPattern>();
    qDBusRegisterMetaType<Filter>();
    qDBusRegisterMetaType<QList<Filter>>();
}

ChooserAnswer FileChooser::choose(const FileChoice& choice, bool save, const std::string& title,
                                  const std::string& parentWindow) {
    using Kind = ChooserAnswer::Kind;
    if (!QDBusConnection::sessionBus().isConnected()) return {Kind::Unavailable, {}};
    QVariantMap options;
    options.insert("modal", true);
    const Filter filter = portalFilter(choice.filter);
    options.insert("filters", QVariant::fromValue(QList<Filter>{filter}));
    options.insert("current_filter", QVariant::fromValue(filter));
    if (!choice.startName.empty()) {
        const QFileInfo last(QString::fromStdString(choice.startName));
        // A path of bytes, ending in a zero byte.
        QByteArray folder = last.absolutePath().toLocal8Bit();
        folder.append('\0');
        options.insert("current_folder", folder);
        if (save) options.insert("current_name", last.fileName());
    }
    const RequestAnswer answer = requests_.request(
        kFileChooser, save ? "SaveFile" : "OpenFile",
        {QString::fromStdString(parentWindow), QString::fromStdString(title)}, options);
    if (!answer.error.empty()) return {Kind::Unavailable, {}};
    if (answer.response == 1) return {Kind::Cancelled, {}};
    if (answer.response != 0) return {Kind::Unavailable, {}};
    const QVariant uris = answer.results.value("uris");
    const QStringList list = uris.canConvert<QDBusArgument>()
                                 ? qdbus_cast<QStringList>(uris.value<QDBusArgument>())
                                 : uris.toStringList();
    if (list.isEmpty()) return {Kind::Cancelled, {}};
    const QUrl url(list.first());
    if (!url.isLocalFile()) return {Kind::Unavailable, {}};
    return {Kind::Chosen, url.toLocalFile().toStdString()};
}

}  // namespace pressark::platform::portal
