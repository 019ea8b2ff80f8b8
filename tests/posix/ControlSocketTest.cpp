// The control socket without a toolkit: the display's claims, a command answered and run only
// once its client says go, and the run lock of a run without a window, which takes --stop.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/CommandListener.h"
#include "platform/posix/ControlSocket.h"
#include "platform/posix/DisplayRunLock.h"
#include "platform/posix/EventLoop.h"

using namespace pressark;
using platform::posix::Claim;
using platform::posix::CommandListener;
using platform::posix::DisplayRunLock;
using platform::posix::EventLoop;
using platform::posix::Sent;

namespace {

// An event loop over poll(): enough for the listener, its timers included.
class PollLoop : public EventLoop {
  public:
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<Watch> watchReadable(int fd, std::function<void()> readable) override {
        return std::make_unique<FdWatch>(*this, fd, std::move(readable));
    }
    std::unique_ptr<Timer> timer(bool singleShot, std::function<void()> timeout) override {
        return std::make_unique<LoopTimer>(*this, singleShot, std::move(timeout));
    }
    // Runs the calls of readable descriptors and of timers come due until done says so.
    void runUntil(const std::function<bool()>& done) {
        while (!done()) turn();
    }
    // One pass: what is readable within 10 ms, then the timers come due.
    void turn() {
        std::vector<pollfd> fds;
        std::vector<int> ids;
        for (const auto& [id, watch] : watches_)
            if (watch->enabled) {
                fds.push_back({watch->fd, POLLIN, 0});
                ids.push_back(id);
            }
        ::poll(fds.data(), fds.size(), 10);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A call may end other watches, or its own.
            const auto it = watches_.find(ids[i]);
            if ((fds[i].revents & (POLLIN | POLLHUP)) && it != watches_.end() &&
                it->second->enabled)
                it->second->readable();
        }
        std::vector<int> due;
        for (const auto& [id, timer] : timers_)
            if (timer->due && *timer->due <= Clock::now()) due.push_back(id);
        for (const int id : due)
            if (const auto it = timers_.find(id); it != timers_.end()) it->second->fire();
    }

  private:
    struct FdWatch : Watch {
        FdWatch(PollLoop& loop, int fd, std::function<void()> readable)
            : loop(loop), id(loop.nextId_++), fd(fd), readable(std::move(readable)) {
            loop.watches_[id] = this;
        }
        ~FdWatch() override { loop.watches_.erase(id); }
        void setEnabled(bool on) override { enabled = on; }
        PollLoop& loop;
        int id, fd;
        std::function<void()> readable;
        bool enabled = true;
    };
    struct LoopTimer : Timer {
        LoopTimer(PollLoop& loop, bool singleShot, std::function<void()> timeout)
            : loop(loop), id(loop.nextId_++), singleShot(singleShot), timeout(std::move(timeout)) {
            loop.timers_[id] = this;
        }
        ~LoopTimer() override { loop.timers_.erase(id); }
        void start(int ms) override {
            interval = std::chrono::milliseconds(ms);
            due = Clock::now() + interval;
        }
        void stop() override { due.reset(); }
        bool isActive() const override { return due.has_value(); }
        void fire() {
            if (singleShot)
                due.reset();
            else
                due = Clock::now() + interval;
            timeout();
        }
        PollLoop& loop;
        int id;
        bool singleShot;
        std::function<void()> timeout;
        std::chrono::milliseconds interval{0};
        std::optional<Clock::time_point> due;
    };
    std::map<int, FdWatch*> watches_;
    std::map<int, LoopTimer*> timers_;
    int nextId_ = 0;
};

// A client's end of the socket at path, connected; -1 when it cannot be.
int connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Whether the listener has ended this client's connection (it sends nothing else to it).
bool endedByListener(int fd) {
    pollfd readable{fd, POLLIN, 0};
    char byte;
    return ::poll(&readable, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0;
}

// Sends line and reads the listener's answer line, waiting for it 5 s at most.
std::string ask(int fd, const std::string& line) {
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return "(not sent)";
    std::string answer;
    while (answer.find('\n') == std::string::npos) {
        pollfd readable{fd, POLLIN, 0};
        char buffer[64];
        if (::poll(&readable, 1, 5000) != 1) return answer + "(no answer)";
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return answer + "(ended)";
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

bool ready(const std::future<void>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class ControlSocket : public testing::Test {
  protected:
    // A private runtime folder of this user's, on a display of the test's own.
    void SetUp() override {
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name)) saved_[name] = value;
        char folder[] = "/tmp/pressark-socket-test-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        runtime_ = folder;
        ::setenv("XDG_RUNTIME_DIR", folder, 1);
        ::setenv("DISPLAY", ":test.0", 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            const auto it = saved_.find(name);
            if (it == saved_.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
        std::filesystem::remove_all(runtime_);
    }

    // What a client gets, with the loop serving until it has it, and once more: its go is
    // read at the loop's next pass.
    template <class Client>
    Sent served(Client client) {
        auto result = std::async(std::launch::async, client);
        loop.runUntil([&result] {
            return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        loop.turn();
        return result.get();
    }

    // The window's claim, with a listener that takes every command and counts those run.
    void listenAsWindow() {
        ASSERT_EQ(windowClaim.take(true), Claim::Result::Taken);
        listener = std::make_unique<CommandListener>(
            loop, windowClaim.socket(), [](const std::string&) { return std::string(); },
            [this](const std::string&) { ++ran; });
    }

    PollLoop loop;
    Claim windowClaim{Claim::Kind::Window};
    std::unique_ptr<CommandListener> listener;
    int ran = 0;

  private:
    static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"};
    std::map<std::string, std::string> saved_;
    std::filesystem::path runtime_;
};

}  // namespace

TEST_F(ControlSocket, AClaimIsHeldByOneAtATimeAndItsSocketIsTheUsersAlone) {
    Claim first(Claim::Kind::Window), second(Claim::Kind::Window);
    ASSERT_EQ(first.take(true), Claim::Result::Taken);
    const std::string socket = platform::posix::socketPath();
    EXPECT_EQ(socket, std::string(std::getenv("XDG_RUNTIME_DIR")) + "/pressark-:test.socket");
    struct stat st {};
    ASSERT_EQ(::lstat(socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "others may reach the socket";

    EXPECT_EQ(second.take(true), Claim::Result::Held);
    EXPECT_EQ(second.socket(), -1);
    // A run's claim is another lock.
    EXPECT_EQ(Claim(Claim::Kind::Run).take(false), Claim::Result::Taken);

    first.release();
    EXPECT_NE(::lstat(socket.c_str(), &st), 0) << "the socket stayed after the release";
    EXPECT_EQ(second.take(true), Claim::Result::Taken);
}

TEST_F(ControlSocket, ACommandRunsOnceItsClientHasItsAnswerAndARefusalIsTold) {
    std::string why;
    EXPECT_EQ(platform::posix::send("start", &why), Sent::NoneRunning);

    Claim claim(Claim::Kind::Window);
    ASSERT_EQ(claim.take(true), Claim::Result::Taken);
    std::vector<std::string> ran;
    CommandListener listener(
        loop, claim.socket(),
        [](const std::string& word) -> std::string {
            return word == "capture" ? "it is recording" : "";
        },
        [&ran](const std::string& word) { ran.push_back(word); });

    EXPECT_EQ(served([] { return platform::posix::send("start"); }), Sent::Delivered);
    EXPECT_EQ(ran, std::vector<std::string>{"start"});
    EXPECT_EQ(served([&why] { return platform::posix::send("capture", &why); }), Sent::Failed);
    EXPECT_EQ(why, "it is recording");
    EXPECT_EQ(served([] { return platform::posix::raiseRunning(nullptr); }), Sent::Delivered);
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "raise"})) << "a refused command ran";
}

TEST_F(ControlSocket, OneRunAtATimeOnTheDisplayAndAStopReachesARunWithoutAWindow) {
    int stops = 0;
    std::vector<std::string> warnings;
    DisplayRunLock withoutWindow(
        loop, [&stops] { ++stops; },
        [&warnings](const std::string& text) { warnings.push_back(text); });
    DisplayRunLock window;
    DisplayRunLock another(
        loop, [] {}, [](const std::string&) {});
    ASSERT_EQ(withoutWindow.tryLock(), "");
    EXPECT_EQ(window.tryLock(),
              "Another Pressark run is playing on this display; pressark --stop stops it.");
    EXPECT_EQ(another.tryLock(),
              "another Pressark run is playing on this display; pressark --stop stops it.");

    // The stop goes to the run's socket (the window's has no one listening).
    EXPECT_EQ(served([] { return platform::posix::send("stop"); }), Sent::Delivered);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(warnings.empty());

    withoutWindow.unlock();
    EXPECT_EQ(served([] { return platform::posix::send("stop"); }), Sent::NoneRunning);
    EXPECT_EQ(window.tryLock(), "");
    window.unlock();
}

// The listener reads one piece of a client at a time and counts every byte against it: a
// client flooding it with line ends is dropped again and again, and meanwhile another client's
// stop is answered and run, and a silent client is dropped when its time is up.
TEST_F(ControlSocket, AFloodOfLineEndsHoldsUpNeitherAStopNorTheDropOfASilentClient) {
    listenAsWindow();
    const std::string path = platform::posix::socketPath();
    const int silent = connectTo(path);
    ASSERT_GE(silent, 0);

    // Line ends in 1 MB pieces, as fast as the socket takes them, from one connection after
    // another, until the test has seen what it waits for or for 8 s. A dropped connection
    // takes at most what the socket holds (about 200 KB) of its first piece.
    std::atomic<bool> flooding{false}, ending{false};
    std::atomic<int> dropped{0};
    bool endedByItsTime = false, aPieceWasTakenWhole = false;
    auto flood = std::async(std::launch::async, [&] {
        const std::string piece(1 << 20, '\n');
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        const timeval slice{0, 100000};  // a blocked send looks at ending again after this
        while (!ending && !(endedByItsTime = std::chrono::steady_clock::now() >= end)) {
            const int fd = connectTo(path);
            if (fd < 0) continue;
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
            while (!ending && std::chrono::steady_clock::now() < end) {
                const ssize_t n = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
                if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    ++dropped;
                    break;
                }
                if (n == static_cast<ssize_t>(piece.size())) aPieceWasTakenWhole = true;
                flooding = true;
            }
            ::close(fd);
        }
    });
    loop.runUntil([&] { return flooding.load(); });

    EXPECT_EQ(served([] { return platform::posix::send("stop"); }), Sent::Delivered);
    EXPECT_EQ(ran, 1);
    loop.runUntil([&] { return endedByListener(silent) || ready(flood); });
    EXPECT_TRUE(endedByListener(silent)) << "the silent client outlived the flood";
    ending = true;
    loop.runUntil([&] { return ready(flood); });
    EXPECT_FALSE(endedByItsTime) << "the flood held the listener for all its 8 s";
    EXPECT_GT(dropped, 0) << "the flooding client was never dropped";
    EXPECT_FALSE(aPieceWasTakenWhole) << "a flooding client's line ends were all read";
    ::close(silent);
}

// A client answered "ok" that keeps its go back is watched by the loop, not waited for: while
// the first such client is still within its time, 60 more are answered one after another, and
// after each answer the loop serves something else. None of their commands runs.
TEST_F(ControlSocket, ClientsThatNeverSayGoHoldUpNothing) {
    listenAsWindow();
    const std::string path = platform::posix::socketPath();
    // The loop's other work: a byte on ping is answered on pong.
    int ping[2], pong[2];
    ASSERT_EQ(::pipe(ping), 0);
    ASSERT_EQ(::pipe(pong), 0);
    const auto other = loop.watchReadable(ping[0], [&] {
        char byte;
        if (::read(ping[0], &byte, 1) == 1) [[maybe_unused]]
            auto n = ::write(pong[1], &byte, 1);
    });

    int answered = 0;
    bool firstStayed = false;
    auto clients = std::async(std::launch::async, [&] {
        const int first = connectTo(path);
        if (first < 0 || ask(first, "stop\n") != "ok\n") return;
        for (int i = 0; i < 60 && !endedByListener(first); ++i) {
            const int fd = connectTo(path);
            if (fd >= 0 && ask(fd, "stop\n") == "ok\n") ++answered;
            char byte = 1;
            pollfd readable{pong[0], POLLIN, 0};
            if (::write(ping[1], &byte, 1) == 1 && ::poll(&readable, 1, 5000) == 1) [[maybe_unused]]
                auto n = ::read(pong[0], &byte, 1);
            if (fd >= 0) ::close(fd);
        }
        firstStayed = !endedByListener(first);
        ::close(first);
    });
    loop.runUntil([&] { return ready(clients); });
    EXPECT_EQ(answered, 60);
    EXPECT_TRUE(firstStayed) << "the first client's time ran out before the others were served";
    EXPECT_EQ(ran, 0) << "a command without its go ran";
    for (const int fd : {ping[0], ping[1], pong[0], pong[1]}) ::close(fd);
}

// A second start's raise carries its activation token where the conversation's line has room
// for it, as one word; otherwise the raise goes without it.
TEST_F(ControlSocket, ARaiseCarriesTheActivationTokenThatFitsItsLine) {
    Claim claim(Claim::Kind::Window);
    ASSERT_EQ(claim.take(true), Claim::Result::Taken);
    std::vector<std::string> ran;
    CommandListener listener(
        loop, claim.socket(), [](const std::string&) { return std::string(); },
        [&ran](const std::string& line) { ran.push_back(line); });
    const std::string fits(250, 't');
    for (const std::string& token :
         {std::string("kwin-1"), fits, fits + "t", std::string("a b"), std::string()})
        EXPECT_EQ(served([&token] { return platform::posix::raiseRunning(nullptr, token); }),
                  Sent::Delivered);
    EXPECT_EQ(ran, (std::vector<std::string>{"raise kwin-1", "raise " + fits, "raise", "raise",
                                             "raise"}));
}

// A --play run takes the display's run lock before the desktop may ask for the pointer, and its
// run takes it again: the lock and its stop socket last until the last unlock.
TEST_F(ControlSocket, ARunLockTakenTwiceIsHeldUntilItsLastUnlock) {
    int stops = 0;
    DisplayRunLock lock(
        loop, [&stops] { ++stops; }, [](const std::string&) {});
    ASSERT_EQ(lock.tryLock(), "");
    ASSERT_EQ(lock.tryLock(), "");
    lock.unlock();
    EXPECT_EQ(served([] { return platform::posix::send("stop"); }), Sent::Delivered);
    EXPECT_EQ(stops, 1);
    lock.unlock();
    EXPECT_EQ(served([] { return platform::posix::send("stop"); }), Sent::NoneRunning);
}
