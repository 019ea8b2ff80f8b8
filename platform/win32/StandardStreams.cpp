#include "platform/win32/StandardStreams.h"

#include <tuple>

#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

namespace {

bool usable(HANDLE handle) {
    // An invalid handle has no file type; a valid one of unknown type is refused the same way,
    // which costs nothing: no standard handle is of that kind.
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void connectStandardStreams() {
    const bool out = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool err = leadsSomewhere(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    const auto console = [] {
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    if (!out) SetStdHandle(STD_OUTPUT_HANDLE, console());
    if (!err) SetStdHandle(STD_ERROR_HANDLE, console());
}

bool leadsSomewhere(DWORD which) {
    return usable(GetStdHandle(which));
}

bool isConsole(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

void writeTo(DWORD which, const std::string& text) {
    const HANDLE handle = GetStdHandle(which);
    if (text.empty() || !usable(handle)) return;
    DWORD written = 0;
    if (isConsole(which)) {
        // A console shows UTF-16 whatever its code page; file names keep their letters.
        const std::wstring characters = wide(text);
        WriteConsoleW(handle, characters.data(), static_cast<DWORD>(characters.size()), &written,
                      nullptr);
        return;
    }
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void tell(const std::string& out, const std::string& err, const std::string& boxTitle) {
    for (const auto& [which, text, icon] : {std::tuple{STD_OUTPUT_HANDLE, &out, MB_ICONINFORMATION},
                                            std::tuple{STD_ERROR_HANDLE, &err, MB_ICONERROR}}) {
        if (text->empty()) continue;
        if (leadsSomewhere(which)) {
            writeTo(which, *text);
            continue;
        }
        std::string shown = *text;
        while (!shown.empty() && shown.back() == '\n') shown.pop_back();
        MessageBoxW(nullptr, wide(shown).c_str(), wide(boxTitle).c_str(), MB_OK | icon);
    }
}

}  // namespace pressark::platform::win32
