#include "platform/posix/EndingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace pressark::platform::posix {

namespace {

constexpr std::array kEndingSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,   SIGTERM,
                                    SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                    SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
// A handler may only write to a pipe: the loop reads it.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t caughtSignal = 0;

void onSignal(int number) {
    if (caughtSignal == 0) caughtSignal = number;  // the first one gives the exit code
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

std::unique_ptr<EndingSignals> EndingSignals::caught(EventLoop& loop,
                                                     std::function<void()> atSignal) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    std::unique_ptr<EndingSignals> ending(new EndingSignals);
    ending->watch_ = loop.watchReadable(signalPipe[0], [atSignal] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        atSignal();
    });
    const auto take = [](int number) {
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) != 0 || (before.sa_flags & SA_SIGINFO) ||
            before.sa_handler != SIG_DFL)
            return;
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    };
    for (const int number : kEndingSignals) take(number);
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) take(number);
    return ending;
}

EndingSignals::~EndingSignals() = default;

int EndingSignals::first() {
    return caughtSignal;
}

}  // namespace pressark::platform::posix
