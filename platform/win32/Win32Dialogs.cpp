#include "platform/win32/Win32Dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

void Win32Dialogs::messageBox(const std::string& text, BoxKind kind) {
    const bool error = kind == BoxKind::Error;
    MessageBoxW(owner_, wide(text).c_str(), error ? L"Error" : L"Warning",
                MB_OK | (error ? MB_ICONERROR : MB_ICONWARNING));
}

void Win32Dialogs::failureReport(const std::string& title, const std::string& text) {
    MessageBoxW(owner_, wide(text).c_str(), wide(title).c_str(), MB_OK | MB_ICONERROR);
}

std::optional<std::string> Win32Dialogs::choose(const FileChoice& choice, bool save) {
    // "CSV Files (*.csv)" shows the pattern in brackets; the system wants it apart too.
    std::wstring filter = wide(choice.filter);
    const auto open = filter.rfind(L'('), close = filter.rfind(L')');
    const std::wstring pattern = open != std::wstring::npos && close > open
                                     ? filter.substr(open + 1, close - open - 1)
                                     : L"*.*";
    filter += L'\0' + pattern + L'\0' + L'\0';
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring last = wide(choice.startName);
    last.copy(name.data(), std::min(last.size(), name.size() - 1));
    const std::wstring ext = wide(choice.defaultExt);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    // The save dialog asks before an existing file is replaced (after adding the default
    // extension, so the question names the file written); the open dialog takes names that do
    // not exist: the program's own messages speak of them.
    ofn.Flags =
        OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : 0);
    if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return std::nullopt;
    return narrow(name.data());
}

std::optional<std::string> Win32Dialogs::chooseFileToOpen(const FileChoice& choice) {
    return choose(choice, false);
}

std::optional<std::string> Win32Dialogs::chooseFileToSave(const FileChoice& choice) {
    return choose(choice, true);
}

}  // namespace pressark::platform::win32
