#include "platform/win32/Win32Installation.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

namespace {

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// Whether a new file can be made in the folder: tried, since rights, read-only media and
// virtualised folders all decide it.
bool folderWritable(const std::wstring& folder) {
    const std::wstring probe =
        folder + L"\\.pressark-probe-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string settingsFilePath(const std::string& programPath) {
    const std::wstring folder = folderOf(wide(programPath));
    const std::wstring beside = folder + L"\\pressark.ini";
    // The folder decides, not the file: a pressark.ini there that cannot be written is
    // reported when the settings are saved, as on any system. An installed copy's folder is
    // the user's own, yet no place for settings: its uninstaller removes it.
    if (!exists(folder + L"\\" + kInstalledMarker) && folderWritable(folder)) return narrow(beside);
    wchar_t* appData = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData) != S_OK) {
        CoTaskMemFree(appData);
        return narrow(beside);  // the save will say why it cannot be written
    }
    const std::wstring own = std::wstring(appData) + L"\\Pressark";
    CoTaskMemFree(appData);
    return narrow(own + L"\\pressark.ini");
}

void makeSettingsFolder(const std::string& programPath) {
    const std::wstring path = wide(settingsFilePath(programPath));
    const std::wstring folder = folderOf(path);
    if (folder == folderOf(wide(programPath))) return;
    wchar_t* appData = nullptr;  // %APPDATA% itself, where a new profile lacks it
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData) == S_OK)
        CreateDirectoryW(folder.c_str(), nullptr);  // a failure shows when the settings are saved
    CoTaskMemFree(appData);
}

std::optional<std::string> fileVersion(const std::string& programPath) {
    const std::wstring name = wide(programPath);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<char> info(size);
    if (!GetFileVersionInfoW(name.c_str(), 0, size, info.data())) return std::nullopt;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\StringFileInfo\\040904E4\\FileVersion",
                        reinterpret_cast<void**>(&value), &length) ||
        length == 0)
        return std::nullopt;
    return narrow(std::wstring(value, wcsnlen(value, length)));
}

}  // namespace pressark::platform::win32
