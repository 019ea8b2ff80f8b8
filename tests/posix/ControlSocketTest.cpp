// The control socket without a toolkit: the display's claims, a command answered and run only
// once its client says go, and the run lock of a run without a window, which takes --stop.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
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

// An event loop over poll(): enough for the listener. Its timers never come due (each test's
// clients end well within a client's time).
class PollLoop : public EventLoop {
  public:
    std::unique_ptr<Watch> watchReadable(int fd, std::function<void()> readable) override {
        return std::make_unique<FdWatch>(*this, fd, std::move(readable));
    }
    std::unique_ptr<Timer> timer(bool, std::function<void()>) override {
        return std::make_unique<IdleTimer>();
    }
    // Runs the calls of readable descriptors until done says so.
    void runUntil(const std::function<bool()>& done) {
        while (!done()) {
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
        }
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
    struct IdleTimer : Timer {
        void start(int) override { active = true; }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        bool active = false;
    };
    std::map<int, FdWatch*> watches_;
    int nextId_ = 0;
};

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

    // What a client gets, with the loop serving until it has it.
    template <class Client>
    Sent served(Client client) {
        auto result = std::async(std::launch::async, client);
        loop.runUntil([&result] {
            return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        return result.get();
    }

    PollLoop loop;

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
