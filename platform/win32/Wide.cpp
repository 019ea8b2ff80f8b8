/*
 * Converts text between UTF-8 and UTF-16 and turns system error codes into readable sentences.
 * Both conversions call the system twice, first to learn the length and then to fill a string of
 * that size.
 */
#include "platform/win32/Wide.h"

#include <windows.h>

namespace pressark::platform::win32 {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    // The length is passed explicitly, so no terminator is counted: the two bytes of "é" give n =
    // 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::string systemReason(unsigned long error) {
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address in the pointer, hence the cast, and
    // LocalFree must release it. Inserts such as %1 stay as they are, since no arguments are
    // given.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n ? std::wstring(text, n) : L"";
    if (text) LocalFree(text);
    // The system ends its messages with a line break, which a box would show as a blank line.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' '))
        message.pop_back();
    // A code without a text still yields a sentence, such as "System error code 12345."
    if (message.empty()) return "System error code " + std::to_string(error) + ".";
    if (message.back() != L'.') message += L'.';
    return narrow(message);
}

}  // namespace pressark::platform::win32
