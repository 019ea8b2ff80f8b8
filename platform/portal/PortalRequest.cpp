#include "platform/portal/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QObject>

namespace pressark::platform::portal {

namespace {

const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

// Receives a request's Response signal.
class ResponseReceiver : public QObject {
    Q_OBJECT
  public:
    bool answered = false;
    uint response = 2;
    QVariantMap results;
    QEventLoop* waiting = nullptr;

  public slots:
    void onResponse(uint code, const QVariantMap& values) {
        answered = true;
        response = code;
        results = values;
        if (waiting) waiting->quit();
    }
};

PortalRequests::PortalRequests(QDBusConnection bus, QString prefix)
    : bus_(std::move(bus)),
      receiver_(std::make_unique<ResponseReceiver>()),
      prefix_(std::move(prefix)) {}

PortalRequests::~PortalRequests() = default;

QString PortalRequests::newToken() {
    return prefix_ + QString::number(++serial_);
}

void PortalRequests::withdraw() {
    withdrawn_ = true;
    if (receiver_->waiting) receiver_->waiting->quit();
}

RequestAnswer PortalRequests::request(const QString& interface, const QString& method,
                                      QVariantList args, QVariantMap options) {
    RequestAnswer answer;
    if (withdrawn_) {
        answer.withdrawn = true;
        return answer;
    }
    const QString token = newToken();
    options.insert("handle_token", token);
    // The request's path is known before the call, so its answer cannot come first.
    QString sender = bus_.baseService().mid(1);
    sender.replace('.', '_');
    const QString path = kPortalPath + "/request/" + sender + "/" + token;
    ResponseReceiver* events = receiver_.get();
    const char* slot = SLOT(onResponse(uint, QVariantMap));
    bus_.connect(kPortalService, path, kRequest, "Response", events, slot);
    events->answered = false;
    args << options;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
    call.setArguments(args);
    const QDBusMessage reply = bus_.call(call, QDBus::Block);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        bus_.disconnect(kPortalService, path, kRequest, "Response", events, slot);
        answer.error = reply.errorMessage().toStdString();
        return answer;
    }
    // Portals older than the request paths' rule name another path.
    const QString given = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!given.isEmpty() && given != path)
        bus_.connect(kPortalService, given, kRequest, "Response", events, slot);
    if (!events->answered && !withdrawn_) {
        QEventLoop loop;
        QDBusServiceWatcher watcher(kPortalService, bus_,
                                    QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &loop,
                         &QEventLoop::quit);
        events->waiting = &loop;
        loop.exec();
        events->waiting = nullptr;
    }
    bus_.disconnect(kPortalService, path, kRequest, "Response", events, slot);
    if (!given.isEmpty() && given != path)
        bus_.disconnect(kPortalService, given, kRequest, "Response", events, slot);
    if (!events->answered && withdrawn_) {
        // The desktop takes its dialog down; the answer it may still send is for no one.
        const QString open = given.isEmpty() ? path : given;
        bus_.call(QDBusMessage::createMethodCall(kPortalService, open, kRequest, "Close"),
                  QDBus::Block);
        answer.withdrawn = true;
        return answer;
    }
    if (!events->answered) {
        answer.error = "the portal went away before it answered";
        return answer;
    }
    answer.response = events->response;
    answer.results = events->results;
    return answer;
}

}  // namespace pressark::platform::portal

#include "PortalRequest.moc"
