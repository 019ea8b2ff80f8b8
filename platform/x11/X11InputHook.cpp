// Qt first: Xlib's macros clash with Qt's headers.
#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/x11/X11InputHook.h"

#include <poll.h>

#include <chrono>
#include <deque>

#include "platform/x11/Monitors.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

namespace pressark::platform::x11 {

namespace {

// Catches the Xlib errors of the requests made while it lives, in place of Xlib's default
// handler (which ends the process). XSync before asking, so every reply is in.
class XlibErrorCatcher {
  public:
    explicit XlibErrorCatcher(Display* dpy) : dpy_(dpy) {
        failed_ = false;
        previous_ = XSetErrorHandler(&XlibErrorCatcher::handler);
    }
    ~XlibErrorCatcher() { XSetErrorHandler(previous_); }
    bool failed() {
        XSync(dpy_, False);
        return failed_;
    }
    bool failedSoFar() const { return failed_; }

  private:
    static int handler(Display*, XErrorEvent*) {
        failed_ = true;
        return 0;
    }
    static inline bool failed_ = false;
    Display* dpy_;
    int (*previous_)(Display*, XErrorEvent*);
};

struct Press {
    unsigned button;
    int rootX;
    int rootY;
    std::uint32_t time;
};

}  // namespace

struct X11InputHook::Recording {
    HookHandle handle = 0;
    std::function<void(const RecordedPress&)> onPress;
    std::function<void()> onLost;
    Display* control = nullptr;  // creates, disables and frees the context; syncs
    Display* data = nullptr;     // receives the recorded events
    XRecordContext context = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    std::deque<Press> pending;    // taken from the data connection, not yet delivered
    bool started = false;         // the server confirmed that the context records
    bool ended = false;           // the server sent the end of the recorded data
    bool connectionLost = false;  // a connection failed under us

    ~Recording() {
        notifier.reset();
        // A connection that failed is left as it is: Xlib must not touch it again.
        if (data && !connectionLost) XCloseDisplay(data);
        if (control && !connectionLost) XCloseDisplay(control);
    }
};

namespace {

// A connection failure: keep the process alive and let the hook report the loss.
void onConnectionLost(Display*, void* rec) {
    static_cast<X11InputHook::Recording*>(rec)->connectionLost = true;
}

void onRecordedData(XPointer closure, XRecordInterceptData* d) {
    auto* rec = reinterpret_cast<X11InputHook::Recording*>(closure);
    if (d->category == XRecordStartOfData) {
        rec->started = true;
    } else if (d->category == XRecordEndOfData) {
        rec->ended = true;
    } else if (d->category == XRecordFromServer && d->data_len > 0) {
        const auto* ev = reinterpret_cast<const xEvent*>(d->data);
        const unsigned button = ev->u.u.detail;
        if ((ev->u.u.type & 0x7f) == ButtonPress &&
            (button == Button1 || button == Button2 || button == Button3))
            rec->pending.push_back({button, ev->u.keyButtonPointer.rootX,
                                    ev->u.keyButtonPointer.rootY, ev->u.keyButtonPointer.time});
    }
    XRecordFreeData(d);
}

// The server confirms the enabling with a first reply; an error (or nothing) means no hook.
bool waitUntilRecording(X11InputHook::Recording& rec) {
    XlibErrorCatcher errors(rec.data);
    pollfd pfd{ConnectionNumber(rec.data), POLLIN, 0};
    for (int waited = 0; waited < 2000; waited += 20) {
        XRecordProcessReplies(rec.data);
        if (rec.connectionLost || errors.failedSoFar()) return false;
        if (rec.started) return true;
        poll(&pfd, 1, 20);
    }
    return false;
}

// After the context was disabled, reads the data connection until the server's end of the
// recorded data: every press recorded before the disabling is then in `pending`. Bounded, so
// a server that does not answer cannot hold the GUI thread.
void drainRecording(X11InputHook::Recording& rec) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(50);
    pollfd pfd{ConnectionNumber(rec.data), POLLIN, 0};
    for (;;) {
        XRecordProcessReplies(rec.data);
        if (rec.ended || rec.connectionLost) return;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        poll(&pfd, 1, static_cast<int>(left));
    }
}

// RECORD keeps its data in a buffer of its own until the server next flushes its clients'
// output. A request with a reply on the control connection makes it flush, so a press
// recorded after the ones just delivered is not held back until some other client's traffic.
// It is sent without waiting for the answer, which is dropped: waiting would hold the
// presses in hand while the server is busy elsewhere (a window manager's menu, say).
void requestFlush(Display* control) {
    xcb_connection_t* c = XGetXCBConnection(control);
    xcb_discard_reply(c, xcb_get_input_focus(c).sequence);
    xcb_flush(c);
}

void handOn(const std::function<void(const RecordedPress&)>& onPress, const Press& p,
            const MonitorRect& primary) {
    onPress({p.button == Button1   ? MouseButton::Left
             : p.button == Button2 ? MouseButton::Middle
                                   : MouseButton::Right,
             p.rootX - primary.x, p.rootY - primary.y, p.time});
}

}  // namespace

X11InputHook::X11InputHook(MonitorWatch& monitor) : monitor_(monitor) {}

X11InputHook::~X11InputHook() {
    if (rec_) endRecording(Ending::Dropped);
}

HookHandle X11InputHook::installInputHook(std::function<void(const RecordedPress&)> onPress,
                                          std::function<void()> onLost) {
    if (rec_) endRecording(Ending::Dropped);  // one recording at a time; a new install takes over
    auto rec = std::make_unique<Recording>();
    rec->onPress = std::move(onPress);
    rec->onLost = std::move(onLost);
    rec->control = XOpenDisplay(nullptr);
    rec->data = XOpenDisplay(nullptr);
    if (!rec->control || !rec->data) return 0;
    XSetIOErrorExitHandler(rec->control, onConnectionLost, rec.get());
    XSetIOErrorExitHandler(rec->data, onConnectionLost, rec.get());

    int major = 0, minor = 0;
    if (!XRecordQueryVersion(rec->control, &major, &minor)) return 0;

    // Button presses and releases only: key events are never in range.
    XRecordRange* range = XRecordAllocRange();
    if (!range) return 0;
    range->device_events.first = ButtonPress;
    range->device_events.last = ButtonRelease;
    XRecordClientSpec clients = XRecordAllClients;
    {
        XlibErrorCatcher errors(rec->control);
        rec->context = XRecordCreateContext(rec->control, 0, &clients, 1, &range, 1);
        if (errors.failed()) rec->context = 0;
    }
    XFree(range);
    if (!rec->context) return 0;
    if (!XRecordEnableContextAsync(rec->data, rec->context, onRecordedData,
                                   reinterpret_cast<XPointer>(rec.get())))
        return 0;
    if (!waitUntilRecording(*rec)) return 0;

    rec->notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(rec->data), QSocketNotifier::Read);
    QObject::connect(rec->notifier.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    monitor_.get();  // opens its connection now rather than at the first press
    rec->handle = nextHandle_++;
    rec_ = std::move(rec);
    return rec_->handle;
}

void X11InputHook::onReadable() {
    if (!rec_) return;
    XRecordProcessReplies(rec_->data);
    const HookHandle mine = rec_->handle;
    const bool lost = rec_->ended || rec_->connectionLost;
    deliverPending();
    // The procedure may have run a nested loop that already dealt with this recording.
    if (!rec_ || rec_->handle != mine) return;
    if (lost) {
        std::function<void()> onLost = rec_->onLost;
        endRecording(Ending::Lost);
        // Through the event loop, as the presses come.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [onLost] {
                if (onLost) onLost();
            },
            Qt::QueuedConnection);
        return;
    }
    requestFlush(rec_->control);
}

void X11InputHook::deliverPending() {
    if (!rec_ || rec_->pending.empty()) return;
    monitor_.expire();  // each wake-up sees the monitor of its moment
    const MonitorRect primary = rec_->connectionLost ? MonitorRect{} : monitor_.get();
    // The procedure may open a modal box, whose loop reads more presses and delivers them
    // here again, or remove the hook: take each press out before handing it on.
    while (rec_ && !rec_->pending.empty()) {
        const Press p = rec_->pending.front();
        rec_->pending.pop_front();
        const auto onPress = rec_->onPress;  // a copy: the call may end this recording
        handOn(onPress, p, primary);
    }
}

void X11InputHook::endRecording(Ending how) {
    std::unique_ptr<Recording> rec = std::move(rec_);
    if (!rec) return;
    rec->notifier.reset();
    if (how != Ending::Lost && !rec->connectionLost) {
        XlibErrorCatcher errors(rec->control);
        XRecordDisableContext(rec->control, rec->context);
        // The presses come on the data connection, the request to stop on another (a click
        // on Qt's, say) that can be read first: what the server recorded up to the disabling
        // still belongs to the capture.
        if (how == Ending::Removed) {
            XFlush(rec->control);
            drainRecording(*rec);
        }
        XRecordFreeContext(rec->control, rec->context);
        (void)errors.failed();
    }
    if (how != Ending::Removed || rec->pending.empty()) return;
    // From the local recording: rec_ is empty or already another recording's, and the
    // handler may remove the hook again or install a new one while it runs.
    monitor_.expire();
    const MonitorRect primary = rec->connectionLost ? MonitorRect{} : monitor_.get();
    while (!rec->pending.empty()) {
        const Press p = rec->pending.front();
        rec->pending.pop_front();
        handOn(rec->onPress, p, primary);
    }
}

void X11InputHook::removeInputHook(HookHandle hook) {
    if (rec_ && hook != 0 && hook == rec_->handle) endRecording(Ending::Removed);
}

}  // namespace pressark::platform::x11
