#include "platform/qt/QtEventLoop.h"

#include <QSocketNotifier>
#include <QTimer>

namespace pressark::platform::qt {

namespace {

class NotifierWatch : public posix::EventLoop::Watch {
  public:
    NotifierWatch(int fd, std::function<void()> readable)
        : notifier_(new QSocketNotifier(fd, QSocketNotifier::Read)) {
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_,
                         [readable = std::move(readable)] { readable(); });
    }
    ~NotifierWatch() override {
        // Off before its descriptor is closed: a notifier left watching a closed descriptor is
        // reported by Qt's event loop ("Invalid socket"). Deleted later: its signal may be on
        // the stack.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
    }
    void setEnabled(bool enabled) override { notifier_->setEnabled(enabled); }

  private:
    QSocketNotifier* notifier_;
};

class QtTimer : public posix::EventLoop::Timer {
  public:
    QtTimer(bool singleShot, std::function<void()> timeout) {
        timer_.setSingleShot(singleShot);
        QObject::connect(&timer_, &QTimer::timeout, [timeout = std::move(timeout)] { timeout(); });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<posix::EventLoop::Watch> QtEventLoop::watchReadable(
    int fd, std::function<void()> readable) {
    return std::make_unique<NotifierWatch>(fd, std::move(readable));
}

std::unique_ptr<posix::EventLoop::Timer> QtEventLoop::timer(bool singleShot,
                                                            std::function<void()> timeout) {
    return std::make_unique<QtTimer>(singleShot, std::move(timeout));
}

}  // namespace pressark::platform::qt
