#include "platform/win32/ReleaseGuard.h"

#include <shellapi.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace pressark::platform::win32 {

namespace {

constexpr const wchar_t* kArgument = L"--win32-release-guard";

// The program file's path, however long.
std::wstring programFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

ReleaseGuard::~ReleaseGuard() {
    // The guardian sees the pipe break and ends; what the program released is up.
    if (pipe_) CloseHandle(pipe_);
}

void ReleaseGuard::start() {
    if (tried_) return;
    tried_ = true;
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE reading = nullptr, writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inheritable, 0)) return;
    // Only the guardian's end goes to it, and only to it.
    SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
    const std::wstring program = programFile();
    std::wstring command = L"\"" + program + L"\" " + kArgument + L" " +
                           std::to_wstring(reinterpret_cast<ULONG_PTR>(reading));
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> attributes(size);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    DWORD flags = CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW;
    if (size && InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size) &&
        UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                  &reading, sizeof reading, nullptr, nullptr))
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    else
        startup.lpAttributeList = nullptr;
    PROCESS_INFORMATION process{};
    // Out of the program's job where the job allows: a job ended with the program (a
    // terminal's, a launcher's) would end the guardian with it.
    bool started =
        !program.empty() && CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                                           flags | CREATE_BREAKAWAY_FROM_JOB, nullptr, nullptr,
                                           &startup.StartupInfo, &process);
    if (!started && !program.empty())
        started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, flags,
                                 nullptr, nullptr, &startup.StartupInfo, &process);
    if (startup.lpAttributeList) DeleteProcThreadAttributeList(startup.lpAttributeList);
    CloseHandle(reading);
    if (!started) {
        CloseHandle(writing);
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    pipe_ = writing;
}

void ReleaseGuard::held(unsigned buttons) {
    if (!tried_) start();
    if (!pipe_) return;
    const unsigned char byte = static_cast<unsigned char>(buttons);
    DWORD written = 0;
    // A guardian that has gone fails the write, which the program does not notice.
    if (!WriteFile(pipe_, &byte, 1, &written, nullptr)) {
        CloseHandle(pipe_);
        pipe_ = nullptr;
    }
}

std::optional<int> serveReleaseGuard() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return std::nullopt;
    const bool guardian = count == 3 && std::wcscmp(argv[1], kArgument) == 0;
    const auto pipe =
        guardian
            ? reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(std::wcstoull(argv[2], nullptr, 10)))
            : nullptr;
    LocalFree(argv);
    if (!guardian) return std::nullopt;
    unsigned held = 0;
    for (;;) {
        unsigned char bytes[64];
        DWORD n = 0;
        if (!ReadFile(pipe, bytes, sizeof bytes, &n, nullptr) || n == 0) break;
        held = bytes[n - 1];
    }
    // Where the pointer is now: no move comes with the releases.
    INPUT releases[3]{};
    UINT releaseCount = 0;
    const std::pair<unsigned, DWORD> ups[] = {{ReleaseGuard::kLeft, MOUSEEVENTF_LEFTUP},
                                              {ReleaseGuard::kRight, MOUSEEVENTF_RIGHTUP},
                                              {ReleaseGuard::kMiddle, MOUSEEVENTF_MIDDLEUP}};
    for (const auto& [bit, flag] : ups)
        if (held & bit) {
            releases[releaseCount].type = INPUT_MOUSE;
            releases[releaseCount].mi.dwFlags = flag;
            ++releaseCount;
        }
    if (releaseCount) SendInput(releaseCount, releases, sizeof(INPUT));
    return 0;
}

}  // namespace pressark::platform::win32
