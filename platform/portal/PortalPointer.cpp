#include "platform/portal/PortalPointer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QSize>
#include <algorithm>
#include <vector>

#include "platform/evdev/PressedButtons.h"
#include "platform/portal/PortalRequest.h"

namespace pressark::platform::portal {

namespace {

const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

// A bit, not a count: it is asked for in SelectDevices and tested for in the devices that Start
// grants.
constexpr uint kPointerDevice = 2;
constexpr uint kMonitorSource = 1;
constexpr uint kPersistUntilRevoked = 2;
// Applies to input calls alone. Waiting for the user's answer in request() has no time limit.
constexpr int kNotifyTimeoutMs = 3000;

const char* const kCancelled =
    "Nothing was played: the desktop's remote desktop request was cancelled, so Pressark may "
    "not use the pointer. Start the run again and answer the request with Share (on GNOME, "
    "switch on \"Allow remote interaction\" first).";
const char* const kNoPointer =
    "Nothing was played: the desktop shared the screen but not the pointer, because \"Allow "
    "remote interaction\" was left off in its \"Remote desktop\" request. Start the run again "
    "and switch it on before you press Share.";
const char* const kWithdrawn =
    "Nothing was played: the run was stopped while the desktop asked whether Pressark may use "
    "the pointer, so the request was withdrawn. The next run asks again.";
const char* const kClosed =
    "The desktop ended Pressark's remote desktop session, so the run stopped. The next run "
    "asks for the pointer again.";

// A stream of the session: a monitor, where it lies in the layout, in logical pixels.
struct Stream {
    uint node = 0;
    int x = 0, y = 0, width = 0, height = 0;
    // The right and bottom edges are exclusive, so neighbouring monitors never both hold a point:
    // with x 1920 and width 1920 it holds 1920 to 3839. A stream of width 0 holds nothing.
    bool holds(std::int64_t px, std::int64_t py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Unpacks an array of structures, each a node number and a property map. QDBusArgument is read
// strictly in sequence, so each begin needs its matching end, and fields must be taken in order. A
// value of another type, such as a missing one, gives an empty list.
std::vector<Stream> streamsOf(const QVariant& value) {
    std::vector<Stream> out;
    if (!value.canConvert<QDBusArgument>()) return out;
    const QDBusArgument array = value.value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        Stream s;
        QVariantMap properties;
        array.beginStructure();
        array >> s.node >> properties;
        array.endStructure();
        // Reads a property made of two integers. When the property is missing, a and b are left
        // alone, so the stream keeps its zeros.
        const auto pair = [&](const char* key, int& a, int& b) {
            const QVariant v = properties.value(key);
            if (!v.canConvert<QDBusArgument>()) return false;
            const QDBusArgument arg = v.value<QDBusArgument>();
            arg.beginStructure();
            arg >> a >> b;
            arg.endStructure();
            return true;
        };
        pair("position", s.x, s.y);
        pair("size", s.width, s.height);
        out.push_back(s);
    }
    array.endArray();
    return out;
}

}  // namespace

// Receives the end of the session from the desktop.
class SessionEvents : public QObject {
    Q_OBJECT
  public:
    bool closed = false;

  public slots:
    void onClosed() { closed = true; }
};

struct PortalPointer::Session {
    explicit Session(TokenStore t) : tokens(std::move(t)) {}

    TokenStore tokens;
    QDBusConnection bus = QDBusConnection::sessionBus();
    PortalRequests requests{bus};
    SessionEvents events;
    QString handle;  // the session's object path; empty while none is open
    std::vector<Stream> streams;
    evdev::PressedButtons pressed;
    bool opening = false;
    std::string lost;

    // The portal's RemoteDesktop version; 0 when there is no such portal.
    uint version(std::string* why) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kPortalService, kPortalPath, "org.freedesktop.DBus.Properties", "Get");
        call.setArguments({kRemoteDesktop, QStringLiteral("version")});
        const QDBusMessage reply = bus.call(call, QDBus::Block);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            *why = reply.errorMessage().toStdString();
            return 0;
        }
        return reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
    }

    std::string open() {
        if (!bus.isConnected())
            return "Pressark cannot reach the session bus (D-Bus), so it cannot ask the desktop "
                   "for the pointer and nothing can be clicked. Start Pressark with --backend "
                   "x11 to click X applications through XWayland.";
        std::string why;
        const uint v = version(&why);
        if (v == 0)
            return "This desktop offers no remote desktop portal (xdg-desktop-portal with a "
                   "backend such as xdg-desktop-portal-gnome): " +
                   why +
                   ". Nothing can be clicked in native Wayland windows; start Pressark with "
                   "--backend x11 to click X applications through XWayland.";

        requests.reopen();
        const QString sessionToken = requests.newToken();
        RequestAnswer a = requests.request(kRemoteDesktop, "CreateSession", {},
                                           {{"session_handle_token", sessionToken}});
        if (a.withdrawn) return kWithdrawn;
        if (!a.error.empty() || a.response != 0)
            return "The desktop refused a remote desktop session" +
                   (a.error.empty() ? std::string(".") : ": " + a.error + ".") +
                   " Nothing can be clicked.";
        handle = a.results.value("session_handle").toString();
        events.closed = false;
        bus.connect(kPortalService, handle, kSession, "Closed", &events, SLOT(onClosed()));

        QVariantMap devices{{"types", kPointerDevice}};
        // From version 2 the desktop can keep the user's answer: asked once, not every run.
        if (v >= 2) {
            devices.insert("persist_mode", kPersistUntilRevoked);
            const std::string token = tokens.load ? tokens.load() : std::string();
            if (!token.empty()) devices.insert("restore_token", QString::fromStdString(token));
        }
        const QVariant session = QVariant::fromValue(QDBusObjectPath(handle));
        a = requests.request(kRemoteDesktop, "SelectDevices", {session}, devices);
        if (a.error.empty() && a.response == 0)
            a = requests.request(kScreenCast, "SelectSources", {session},
                                 {{"types", kMonitorSource}, {"multiple", true}});
        if (a.error.empty() && a.response == 0)
            a = requests.request(kRemoteDesktop, "Start", {session, QString()}, {});
        if (a.withdrawn || !a.error.empty() || a.response != 0) {
            close();
            if (a.withdrawn) return kWithdrawn;
            if (a.error.empty() && a.response == 1) return kCancelled;
            return "The desktop ended its \"Remote desktop\" request without granting the "
                   "pointer" +
                   (a.error.empty() ? std::string(".") : ": " + a.error + ".") +
                   " Nothing was played; start the run again.";
        }
        const QString restore = a.results.value("restore_token").toString();
        if (!restore.isEmpty() && tokens.store) tokens.store(restore.toStdString());
        if (!(a.results.value("devices").toUInt() & kPointerDevice)) {
            close();
            return kNoPointer;
        }
        streams = streamsOf(a.results.value("streams"));
        // KDE's streams carry no position: a single one covers the layout from its origin (a
        // missing position reads as 0,0), the whole layout when it gives no size either.
        if (streams.size() == 1 && streams[0].width == 0) {
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect all = screen->virtualGeometry();
                streams[0].width = all.width();
                streams[0].height = all.height();
            }
        }
        // The portal's order of its streams is not the monitors' order: left to right (top to
        // bottom where they share a left edge), so that the primary does not depend on it.
        std::stable_sort(streams.begin(), streams.end(), [](const Stream& a, const Stream& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        if (streams.empty()) {
            close();
            return "The desktop shared no screen with Pressark, so it has nowhere to click. "
                   "Start the run again and share a screen.";
        }
        return {};
    }

    void close() {
        if (handle.isEmpty()) return;
        bus.disconnect(kPortalService, handle, kSession, "Closed", &events, SLOT(onClosed()));
        if (!events.closed)
            bus.call(QDBusMessage::createMethodCall(kPortalService, handle, kSession, "Close"),
                     QDBus::Block);
        forget();
    }

    // The session is gone: nothing is held down any more, nothing is sent to it.
    void forget() {
        handle.clear();
        streams.clear();
        pressed.clear();
    }

    // A Closed signal read by the event loop ends the session here.
    void checkClosed() {
        if (!events.closed || handle.isEmpty()) return;
        bus.disconnect(kPortalService, handle, kSession, "Closed", &events, SLOT(onClosed()));
        forget();
        lost = kClosed;
    }

    // The stream at the layout's origin, else the first of the sorted ones: the leftmost.
    const Stream& primary() const {
        for (const Stream& s : streams)
            if (s.x == 0 && s.y == 0) return s;
        return streams.front();
    }

    // The primary stream's size once a session is open; before, the toolkit's screen at the
    // layout's origin.
    QSize primarySize() {
        checkClosed();
        if (!streams.empty()) return {primary().width, primary().height};
        const QScreen* screen = QGuiApplication::screenAt({0, 0});
        if (!screen) screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize(0, 0);
    }

    // One call, waited for: its reply says the portal has handled it.
    bool notify(const QString& method, const QVariantList& values) {
        checkClosed();
        if (handle.isEmpty()) return false;
        QVariantList args{QVariant::fromValue(QDBusObjectPath(handle)), QVariantMap()};
        args << values;
        QDBusMessage call =
            QDBusMessage::createMethodCall(kPortalService, kPortalPath, kRemoteDesktop, method);
        call.setArguments(args);
        // A portal answers in a few milliseconds; one that has lost the session may never
        // answer, and a run must not hang on it.
        const QDBusMessage reply = bus.call(call, QDBus::Block, kNotifyTimeoutMs);
        if (reply.type() != QDBusMessage::ErrorMessage) return true;
        // The desktop took the pointer away: the session ended, and its signal is on its way.
        lost = kClosed;
        close();
        return false;
    }
};

PortalPointer::PortalPointer(TokenStore tokens)
    : s_(std::make_unique<Session>(std::move(tokens))) {}

PortalPointer::~PortalPointer() {
    s_->checkClosed();
    s_->pressed.releaseEach([this](MouseButton button) { sendButton(button, false); });
    s_->close();
}

// More than a question: with no session open it tries to open one, which can show the desktop's
// request and returns only when that is settled. With one open it returns an empty string at once.
std::string PortalPointer::unavailableReason() {
    s_->checkClosed();
    if (!s_->handle.isEmpty()) return {};
    if (s_->opening)
        return "The desktop is still asking whether Pressark may use the pointer; answer its "
               "\"Remote desktop\" request first.";
    // An earlier session's end must not be reported against the run that is about to start.
    s_->lost.clear();
    s_->opening = true;
    const std::string why = s_->open();
    s_->opening = false;
    return why;
}

void PortalPointer::withdrawQuestion() {
    if (s_->opening) s_->requests.withdraw();
}

std::string PortalPointer::lostReason() {
    s_->checkClosed();
    return s_->lost;
}

int PortalPointer::width() {
    return s_->primarySize().width();
}

int PortalPointer::height() {
    return s_->primarySize().height();
}

std::vector<PixelRect> PortalPointer::monitors() {
    s_->checkClosed();
    if (s_->streams.empty()) return Screen::monitors();
    const Stream& primary = s_->primary();
    std::vector<PixelRect> rects{{0, 0, primary.width, primary.height}};
    for (const Stream& s : s_->streams)
        if (&s != &primary) rects.push_back({s.x - primary.x, s.y - primary.y, s.width, s.height});
    return rects;
}

// Takes pixels of the primary display, which may run past its edges onto another monitor. With two
// monitors 1920 wide side by side, px 2000 falls in the second stream and is sent as 80 within it;
// px -5 lies in neither and is sent as 0 on the primary.
void PortalPointer::moveTo(std::int32_t px, std::int32_t py) {
    s_->checkClosed();
    if (s_->streams.empty()) return;
    const Stream& primary = s_->primary();
    // The point in the layout; one that no stream holds goes to the nearest point of the
    // primary display, as the pointer could not be there anyway.
    std::int64_t x = std::int64_t{primary.x} + px;
    std::int64_t y = std::int64_t{primary.y} + py;
    const Stream* target = nullptr;
    // Where streams overlap, the last one that holds the point is taken.
    for (const Stream& s : s_->streams)
        if (s.holds(x, y)) target = &s;
    if (!target) {
        target = &primary;
        // std::clamp needs its lower bound not to exceed the upper. A width of 0 counts as 1,
        // which makes both bounds primary.x.
        x = std::clamp<std::int64_t>(x, primary.x, primary.x + std::max(primary.width, 1) - 1);
        y = std::clamp<std::int64_t>(y, primary.y, primary.y + std::max(primary.height, 1) - 1);
    }
    // The portal wants the position within the named stream, not in the layout, and as doubles,
    // since D-Bus calls are typed.
    s_->notify("NotifyPointerMotionAbsolute",
               {target->node, double(x - target->x), double(y - target->y)});
}

// Button events carry no position: the pointer is where the last move put it.
void PortalPointer::press(MouseButton button, std::int32_t, std::int32_t) {
    sendButton(button, true);
}

void PortalPointer::release(MouseButton button, std::int32_t, std::int32_t) {
    sendButton(button, false);
}

void PortalPointer::sendButton(MouseButton button, bool down) {
    const int code = static_cast<int>(evdev::inputCodeOf(button));
    if (!s_->notify("NotifyPointerButton", {code, uint(down ? 1 : 0)})) return;
    s_->pressed.set(button, down);
}

std::string PortalPointer::pointerUnreadableReason() {
    return "The desktop's RemoteDesktop portal can move the pointer but cannot read where it "
           "is, so entries \"at the pointer\" cannot be played here. Start Pressark with "
           "--backend x11 to play them to X applications through XWayland.";
}

}  // namespace pressark::platform::portal

#include "PortalPointer.moc"
