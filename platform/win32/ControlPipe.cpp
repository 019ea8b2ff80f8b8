#include "platform/win32/ControlPipe.h"

#include <aclapi.h>
#include <sddl.h>

#include <optional>
#include <string_view>
#include <vector>

#include "core/commandline/Conversation.h"
#include "platform/win32/MessageWindow.h"
#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

namespace {

using commandline::Sent;

constexpr DWORD kWaitMs = 2000;  // a client's whole conversation, at either end
constexpr UINT kCommandMessage = WM_APP + 1;
constexpr const wchar_t* kWindowClass = L"PressarkCommands";

// The system's reason without its full stop, for a sentence that goes on.
std::string reasonOf(DWORD error) {
    std::string reason = systemReason(error);
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    return reason;
}

// This process's user: the SID, and as text ("S-1-5-21-...").
struct User {
    std::vector<unsigned char> token;  // a TOKEN_USER, which holds the SID
    std::wstring text;
    PSID sid() { return reinterpret_cast<TOKEN_USER*>(token.data())->User.Sid; }
};

bool currentUser(User& user) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.token.resize(size);
    const bool read = size && GetTokenInformation(token, TokenUser, user.token.data(), size, &size);
    CloseHandle(token);
    wchar_t* text = nullptr;
    if (!read || !ConvertSidToStringSidW(user.sid(), &text)) return false;
    user.text = text;
    LocalFree(text);
    return true;
}

// Ends an overlapped operation that started (started: what the call returned) within ms,
// or when ending is set; cancelled otherwise. True when it completed.
bool complete(HANDLE handle, OVERLAPPED& operation, BOOL started, DWORD ms, HANDLE ending,
              DWORD* bytes = nullptr) {
    if (!started && GetLastError() != ERROR_IO_PENDING) return false;
    if (!started) {
        const HANDLE events[2] = {operation.hEvent, ending};
        if (WaitForMultipleObjects(ending ? 2 : 1, events, FALSE, ms) != WAIT_OBJECT_0)
            CancelIoEx(handle, &operation);
    }
    DWORD n = 0;
    // After a cancel, this waits until the operation has let go of its buffer.
    const bool done = GetOverlappedResult(handle, &operation, &n, TRUE);
    if (bytes) *bytes = n;
    return done;
}

// The session the pipe's client runs in.
bool clientSession(HANDLE pipe, ULONG* session) {
    if (GetNamedPipeClientSessionId(pipe, session)) return true;
    // Wine 8 has no GetNamedPipeClientSessionId; the client's process tells its session too.
    ULONG process = 0;
    DWORD processSession = 0;
    if (!GetNamedPipeClientProcessId(pipe, &process) ||
        !ProcessIdToSessionId(process, &processSession))
        return false;
    *session = processSession;
    return true;
}

// Only a pipe this user made is the running Pressark's: another user may have taken the
// name first.
bool ownedByThisUser(HANDLE pipe) {
    User user;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD ownerRead = GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION,
                                            &owner, nullptr, nullptr, nullptr, &descriptor);
    const bool own =
        ownerRead == ERROR_SUCCESS && currentUser(user) && owner && EqualSid(owner, user.sid());
    if (descriptor) LocalFree(descriptor);
    return own;
}

}  // namespace

std::wstring controlPipeName(std::string* why, ControlPipe which) {
    DWORD session = 0;
    User user;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session) || !currentUser(user)) {
        if (why) *why = "the session or the user cannot be told: " + reasonOf(GetLastError());
        return {};
    }
    return L"\\\\.\\pipe\\Ombrix.Pressark." + std::to_wstring(session) + L"." + user.text +
           (which == ControlPipe::Run ? L".Run" : L"");
}

Sent sendTo(ControlPipe which, const std::string& word, ULONGLONG deadline, std::string* why) {
    const std::wstring name = controlPipeName(why, which);
    if (name.empty()) return Sent::Failed;
    const auto failed = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return Sent::Failed;
    };
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (;;) {
        // Identification only: the other end may learn who asks, never act as them.
        pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                           nullptr);
        if (pipe != INVALID_HANDLE_VALUE) break;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return Sent::NoneRunning;
        // The pipe has one instance: another client is being served.
        const ULONGLONG now = GetTickCount64();
        if (error != ERROR_PIPE_BUSY) return failed(reasonOf(error));
        if (now >= deadline || !WaitNamedPipeW(name.c_str(), static_cast<DWORD>(deadline - now)))
            return failed("the running Pressark is busy with another command");
    }
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{pipe};

    if (!ownedByThisUser(pipe))
        return failed("another user's program holds the name " + narrow(name));

    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct EventCloser {
        HANDLE handle;
        ~EventCloser() { CloseHandle(handle); }
    } eventCloser{event};
    const auto left = [deadline] {
        const ULONGLONG now = GetTickCount64();
        return now >= deadline ? DWORD{0} : static_cast<DWORD>(deadline - now);
    };
    const auto write = [&](const std::string& line) {
        OVERLAPPED io{};
        io.hEvent = event;
        ResetEvent(event);
        DWORD n = 0;
        return complete(pipe, io,
                        WriteFile(pipe, line.data(), static_cast<DWORD>(line.size()), nullptr, &io),
                        left(), nullptr, &n) &&
               n == line.size();
    };
    if (!write(word + "\n")) return failed("the running Pressark did not take the command");
    // Its answer, then our go-ahead while we still wait: a command answered after we gave up
    // is never run.
    std::string received;
    std::optional<std::string> answer;
    while (!(answer = commandline::takeLine(received))) {
        char reply[commandline::kMaxLine];
        OVERLAPPED io{};
        io.hEvent = event;
        ResetEvent(event);
        DWORD n = 0;
        if (left() == 0 ||
            !complete(pipe, io, ReadFile(pipe, reply, sizeof reply, nullptr, &io), left(), nullptr,
                      &n) ||
            n == 0 || received.size() + n > commandline::kMaxLine)
            return failed("the running Pressark did not answer within 2 seconds");
        received.append(reply, n);
    }
    if (const auto refusal = commandline::refusalOf(*answer)) return failed(*refusal);
    if (left() == 0 || !write(std::string(commandline::kGo) + "\n"))
        return failed("the running Pressark did not answer within 2 seconds");
    return Sent::Delivered;
}

bool listening(ControlPipe which) {
    const std::wstring name = controlPipeName(nullptr, which);
    if (name.empty()) return false;
    const HANDLE pipe =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    // Its one instance serves another client: it is listened on all the same.
    if (pipe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_PIPE_BUSY;
    const bool own = ownedByThisUser(pipe);
    CloseHandle(pipe);
    return own;
}

Sent sendCommand(const std::string& word, std::string* why) {
    const ULONGLONG deadline = GetTickCount64() + kWaitMs;
    if (word != commandline::kStop) return sendTo(ControlPipe::Window, word, deadline, why);
    return commandline::sendStop(
        [&](bool toWindow, std::string* whyNot) {
            return sendTo(toWindow ? ControlPipe::Window : ControlPipe::Run, word, deadline,
                          whyNot);
        },
        why);
}

ControlPipeListener::ControlPipeListener(std::function<void(view::Command)> onCommand,
                                         ControlPipe which)
    : onCommand_(std::move(onCommand)), which_(which) {}

ControlPipeListener::~ControlPipeListener() {
    if (thread_.joinable()) {
        SetEvent(ending_);
        thread_.join();
    }
    if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
    if (window_) DestroyWindow(window_);
    if (ending_) CloseHandle(ending_);
    if (io_) CloseHandle(io_);
}

bool ControlPipeListener::listen(std::string* why) {
    const std::wstring name = controlPipeName(why, which_);
    User user;
    if (name.empty() || !currentUser(user) ||
        !ProcessIdToSessionId(GetCurrentProcessId(), &session_))
        return false;
    // Owned by this user and open to them alone: a protected DACL with one entry.
    const std::wstring sddl = L"O:" + user.text + L"D:P(A;;GA;;;" + user.text + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        if (why) *why = reasonOf(GetLastError());
        return false;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // One instance, ours from the start: a program that made the name first is not joined.
    pipe_ = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 256, 256,
        0, &attributes);
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (pipe_ == INVALID_HANDLE_VALUE) {
        if (why)
            // Windows refuses a name taken with access denied; Wine says the pipe is busy.
            *why = error == ERROR_ACCESS_DENIED || error == ERROR_PIPE_BUSY
                       ? "another program holds the name " + narrow(name) + "."
                       : reasonOf(error) + ".";
        return false;
    }

    window_ = createMessageWindow(kWindowClass, windowProc, this);
    ending_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    io_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this] { serve(); });
    return true;
}

LRESULT CALLBACK ControlPipeListener::windowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    if (message == kCommandMessage) {
        if (auto* self = ownerOf<ControlPipeListener>(hwnd))
            self->onCommand_(static_cast<view::Command>(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ControlPipeListener::serve() {
    for (;;) {
        OVERLAPPED connecting{};
        connecting.hEvent = io_;
        ResetEvent(io_);
        const BOOL now = ConnectNamedPipe(pipe_, &connecting);
        const bool connected = now || GetLastError() == ERROR_PIPE_CONNECTED ||
                               complete(pipe_, connecting, FALSE, INFINITE, ending_);
        if (WaitForSingleObject(ending_, 0) == WAIT_OBJECT_0) return;
        if (connected) serveClient();
        DisconnectNamedPipe(pipe_);
        // A pipe that fails for good must not spin.
        if (!connected && WaitForSingleObject(ending_, 100) == WAIT_OBJECT_0) return;
    }
}

void ControlPipeListener::serveClient() {
    // This user's programs in other sessions reach the pipe too: its DACL names the user.
    ULONG session = 0;
    if (!clientSession(pipe_, &session) || session != session_) return;
    // The command is answered before it runs, since a start runs for as long as its run
    // plays, and runs only on its client's go-ahead: a command whose client gave up before the
    // answer never runs. Whole lines, however they come; the whole conversation within the
    // client's time.
    commandline::ServedCommand served([](const std::string& word) -> std::string {
        if (commandline::commandOf(word)) return {};
        return "it does not know the command \"" + word + "\"";
    });
    const ULONGLONG deadline = GetTickCount64() + kWaitMs;
    bool refused = false;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        char buffer[commandline::kMaxLine];
        DWORD n = 0;
        OVERLAPPED io{};
        io.hEvent = io_;
        ResetEvent(io_);
        if (now >= deadline ||
            !complete(pipe_, io, ReadFile(pipe_, buffer, sizeof buffer, nullptr, &io),
                      static_cast<DWORD>(deadline - now), ending_, &n) ||
            n == 0)
            return;
        // A refusal is read by the client before it closes its end (a disconnection would drop
        // it); one that writes on instead is let go at once.
        if (refused) return;
        const commandline::ServedCommand::Step step = served.received(std::string_view(buffer, n));
        if (!step.reply.empty()) {
            io = {};
            io.hEvent = io_;
            ResetEvent(io_);
            DWORD written = 0;
            const auto size = static_cast<DWORD>(step.reply.size());
            if (!complete(pipe_, io, WriteFile(pipe_, step.reply.data(), size, nullptr, &io),
                          kWaitMs, ending_, &written) ||
                written != size)
                return;
        }
        if (step.run) {
            if (const auto command = commandline::commandOf(*step.run))
                PostMessageW(window_, kCommandMessage, static_cast<WPARAM>(*command), 0);
            return;
        }
        // Ended with nothing to say (it sent more than a conversation holds): the pipe is free
        // for the next client now, not at this one's deadline.
        if (step.end && step.reply.empty()) return;
        refused = step.end;
    }
}

}  // namespace pressark::platform::win32
