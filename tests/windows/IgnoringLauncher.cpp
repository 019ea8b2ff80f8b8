// Starts a program with Ctrl+C ignored, as a console program that called
// SetConsoleCtrlHandler(NULL, TRUE) before starting it does (the attribute is inherited), and
// ends with the program's exit code:
//
//   ignoring_launcher.exe TRIGGER PROGRAM [ARGUMENTS...]
//
// When the file TRIGGER appears, it sends the console's Ctrl+C, then writes TRIGGER.sent.
// Windows keeps such a program in its parent's process group; Wine starts it in a group of
// its own, which the console's Ctrl+C does not reach: the Ctrl+C also goes to that group, so
// that the program sees it on either.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// One argument as CommandLineToArgvW reads it back.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

}  // namespace

int wmain() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count < 3) {
        std::fputs("usage: ignoring_launcher.exe TRIGGER PROGRAM [ARGUMENTS...]\n", stderr);
        return 64;
    }
    const std::wstring trigger = words[1];
    std::wstring commandLine;
    for (int i = 2; i < count; ++i) commandLine += (i > 2 ? L" " : L"") + quoted(words[i]);

    SetConsoleCtrlHandler(nullptr, TRUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "ignoring_launcher: cannot start the program (error %lu)\n",
                     GetLastError());
        return 1;
    }
    bool sent = false;
    while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
        if (sent || GetFileAttributesW(trigger.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        const BOOL toConsole = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        const BOOL toGroup = GenerateConsoleCtrlEvent(CTRL_C_EVENT, process.dwProcessId);
        if (FILE* done = _wfopen((trigger + L".sent").c_str(), L"wb")) {
            std::fprintf(done, "console %d, group %d\n", toConsole, toGroup);
            std::fclose(done);
        }
        sent = true;
    }
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}
