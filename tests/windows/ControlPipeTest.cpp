// Commands for the running window on Windows: the pipe is this user's alone and cannot be
// joined once another program holds its name; a command a client sends is answered at once,
// by the listener's thread, and reaches the window's thread through its message loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "platform/win32/ControlPipe.h"

using namespace pressark;
using commandline::Sent;
using platform::win32::ControlPipeListener;
using platform::win32::controlPipeName;
using platform::win32::sendCommand;
using view::Command;

namespace {

// Takes messages until the listener has handed on count commands, or two seconds passed.
void pumpUntil(const std::vector<Command>& got, std::size_t count) {
    const ULONGLONG end = GetTickCount64() + 2000;
    while (got.size() < count && GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
}

TEST(ControlPipe, ACommandIsAnsweredAtOnceAndRunsThroughTheMessageLoop) {
    EXPECT_EQ(sendCommand("start"), Sent::NoneRunning);

    std::vector<Command> got;
    {
        ControlPipeListener listener([&got](Command c) { got.push_back(c); });
        std::string why;
        ASSERT_TRUE(listener.listen(&why)) << why;
        // Sent from another thread: this one takes no message until the answers came.
        auto sent = std::async(std::launch::async, [] {
            return std::vector<Sent>{sendCommand("start"), sendCommand("stop"),
                                     sendCommand("raise"), sendCommand("capture")};
        });
        ASSERT_EQ(sent.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_EQ(sent.get(), std::vector<Sent>(4, Sent::Delivered));
        EXPECT_TRUE(got.empty());
        pumpUntil(got, 4);
        EXPECT_EQ(got, (std::vector<Command>{Command::StartPlayback, Command::StopPlayback,
                                             Command::RestoreWindow, Command::ToggleCapture}));

        // A second listener, as another program holding the name would be, is refused.
        ControlPipeListener second([](Command) {});
        EXPECT_FALSE(second.listen(&why));
        EXPECT_NE(why.find("another program holds the name \\\\.\\pipe\\Ombrix.Pressark."),
                  std::string::npos)
            << why;
    }
    // Gone with the listener.
    EXPECT_EQ(sendCommand("start"), Sent::NoneRunning);
}

// The pipe has one instance: a client that floods it with line ends is let go once it has
// sent more than a conversation holds, so it never keeps another client's stop out.
TEST(ControlPipe, AFloodOfLineEndsIsLetGoAndAStopGetsThrough) {
    std::vector<Command> got;
    ControlPipeListener listener([&got](Command c) { got.push_back(c); });
    ASSERT_TRUE(listener.listen());
    const std::wstring name = controlPipeName();
    // Line ends in pieces of the pipe's buffer from one connection after another, until the
    // stop is through; how much each connection took before it was let go (16 MB at most).
    std::atomic<bool> flooding{false}, ending{false};
    auto flood = std::async(std::launch::async, [&] {
        std::vector<std::size_t> taken;
        const std::string piece(256, '\n');
        while (!ending) {
            const HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
            if (pipe == INVALID_HANDLE_VALUE) {
                WaitNamedPipeW(name.c_str(), 100);
                continue;
            }
            flooding = true;
            std::size_t total = 0;
            DWORD n = 0;
            while (!ending && total < (16u << 20) &&
                   WriteFile(pipe, piece.data(), static_cast<DWORD>(piece.size()), &n, nullptr))
                total += n;
            CloseHandle(pipe);
            taken.push_back(total);
        }
        return taken;
    });
    while (!flooding) Sleep(1);
    auto sent = std::async(std::launch::async, [] { return sendCommand("stop"); });
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(sent.get(), Sent::Delivered);
    ending = true;
    const std::vector<std::size_t> taken = flood.get();
    ASSERT_FALSE(taken.empty());
    for (const std::size_t bytes : taken)
        EXPECT_LT(bytes, 64u << 10) << "a flooding client was read on and on";
    pumpUntil(got, 1);
    EXPECT_EQ(got, std::vector<Command>{Command::StopPlayback});
}

TEST(ControlPipe, ThePipeIsNamedForTheSessionAndTheUserAndOpenToThemAlone) {
    DWORD session = 0;
    ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
    const std::wstring name = controlPipeName();
    const std::wstring prefix =
        L"\\\\.\\pipe\\Ombrix.Pressark." + std::to_wstring(session) + L".S-1-";
    EXPECT_EQ(name.rfind(prefix, 0), 0u);

    ControlPipeListener listener([](Command) {});
    ASSERT_TRUE(listener.listen());
    const HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(pipe, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor),
              ERROR_SUCCESS);
    ASSERT_NE(dacl, nullptr);
    // One entry, allowing this user: the user in the name.
    ASSERT_EQ(dacl->AceCount, 1);
    ACCESS_ALLOWED_ACE* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, reinterpret_cast<void**>(&ace)));
    EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    wchar_t* sid = nullptr;
    ASSERT_TRUE(ConvertSidToStringSidW(&ace->SidStart, &sid));
    EXPECT_EQ(name.substr(name.rfind(L'.') + 1), std::wstring(sid));
    LocalFree(sid);
    LocalFree(descriptor);
    CloseHandle(pipe);
}

}  // namespace
