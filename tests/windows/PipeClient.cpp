// A client of the running window's pipe that writes its command in two pieces, 300 ms apart:
//
//   pipe_client.exe WORD
//
// It sends the first half of WORD, then the rest and the line end, reads the answer line,
// says go, and reads on until the window closes its end (2 seconds at most). It writes all the
// window sent to standard output as it came; exit code 1 when no window listens.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/win32/ControlPipe.h"

namespace {

bool write(HANDLE pipe, const std::string& bytes) {
    DWORD n = 0;
    return WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
           n == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pipe_client.exe WORD\n", stderr);
        return 64;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string word = argv[1];
    const std::wstring name = pressark::platform::win32::controlPipeName();
    const HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "pipe_client: cannot open the pipe (error %lu)\n", GetLastError());
        return 1;
    }
    // The reads end when the window closes its end, which it does within its 2 seconds.
    const std::size_t half = word.size() / 2;
    if (!write(pipe, word.substr(0, half))) return 1;
    Sleep(300);
    if (!write(pipe, word.substr(half) + "\n")) return 1;
    std::string received;
    bool saidGo = false;
    for (;;) {
        char buffer[256];
        DWORD n = 0;
        if (!ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) || n == 0) break;
        received.append(buffer, n);
        if (!saidGo && received.find('\n') != std::string::npos) {
            saidGo = true;
            if (!write(pipe, "go\n")) break;
        }
    }
    std::fwrite(received.data(), 1, received.size(), stdout);
    CloseHandle(pipe);
    return 0;
}
