#include "platform/win32/Win32Files.h"

#include <windows.h>

#include <cwchar>
#include <memory>
#include <vector>

#include "core/text/Text.h"
#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

namespace {

// Far beyond any real click list (100,000 entries are about 3 MB): the limit only keeps a
// wrong file, a disk image say, from taking all memory.
constexpr long long kListLimit = 256LL * 1024 * 1024;
constexpr const char* kOverListLimit = "The file is larger than 256 MB.";
constexpr long long kSettingsLimit = static_cast<long long>(Files::kSmallFileLimit);
constexpr const char* kOverSettingsLimit = "The file is larger than 1 MB.";
constexpr const char* kNotRegular = "It is not a regular file.";

[[noreturn]] void cannotOpen(const std::string& path, const std::string& reason) {
    throw text::Failure("Cannot open file \"" + absolutePath(path) + "\". " + reason);
}
[[noreturn]] void cannotCreate(const std::string& path, const std::string& reason) {
    throw text::Failure("Cannot create file \"" + absolutePath(path) + "\". " + reason);
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

  private:
    HANDLE h_;
};

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Everything the handle gives until its end: a file's end, a pipe whose writer closed it
// (ERROR_BROKEN_PIPE), Ctrl+Z at a console. More than limit (a file that grows while it is
// read, or a pipe) is refused like a file that was too big. fail(reason) throws.
template <class Fail>
void readToEnd(HANDLE handle, long long limit, const char* overLimit, std::string& bytes,
               Fail fail) {
    bytes.clear();
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) return;
            fail(systemReason(error));
        }
        if (n == 0) return;
        if (static_cast<long long>(bytes.size()) + n > limit) fail(overLimit);
        bytes.append(buffer.data(), n);
    }
}

// The whole file, or false when missingOk and there is none. A device, a pipe or a folder is
// refused: opening a pipe without a writer would hold the window for ever.
bool readWhole(const std::string& path, long long limit, const char* overLimit, bool missingOk,
               std::string& bytes) {
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (missingOk && isMissing(error)) return false;
        cannotOpen(path, systemReason(error));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) cannotOpen(path, systemReason(ERROR_ACCESS_DENIED));
    // Others may read alongside, not write: a file another program is writing is refused with
    // the system's reason rather than read half-done.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (missingOk && isMissing(error)) return false;
        cannotOpen(path, systemReason(error));
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK) cannotOpen(path, kNotRegular);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) cannotOpen(path, systemReason(GetLastError()));
    if (size.QuadPart > limit) cannotOpen(path, overLimit);
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    readToEnd(file.get(), limit, overLimit, bytes,
              [&path](const std::string& reason) { cannotOpen(path, reason); });
    return true;
}

// The name a save of target writes first: "<target>.pressark-<process id>.tmp".
const wchar_t* const kTemporaryInfix = L".pressark-";
const wchar_t* const kTemporarySuffix = L".tmp";

// A save killed before its move leaves its temporary file. Each one of the same file is
// removed, but never a link and never one that a save still writes: that save holds it open
// without sharing, so the system refuses to delete it. The system's own access check keeps
// another user's files.
void removeLeftovers(const std::wstring& target) {
    const std::wstring folder = target.substr(0, target.find_last_of(L"\\/") + 1);
    const std::wstring name = target.substr(folder.size()) + kTemporaryInfix;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + name + L"*" + kTemporarySuffix).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring entry = found.cFileName;
        const std::size_t idEnd = entry.size() - std::wcslen(kTemporarySuffix);
        // The pattern's "*" also matches the short names of long ones: the whole name is
        // checked, the process id as digits.
        if (entry.size() <= name.size() + std::wcslen(kTemporarySuffix) ||
            entry.compare(0, name.size(), name) != 0 ||
            entry.find_first_not_of(L"0123456789", name.size()) != idEnd ||
            entry.compare(idEnd, std::wstring::npos, kTemporarySuffix) != 0)
            continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        DeleteFileW((folder + entry).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Holds the lock file's first byte; the system lets it go with the handle, and with the
// process.
class FileLock : public Files::UpdateLock {
  public:
    explicit FileLock(HANDLE file) : file_(file) {}
    ~FileLock() override { CloseHandle(file_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    HANDLE file_;
};

// A save takes milliseconds: a lock held this long is held by a copy that stopped.
constexpr DWORD kLockWaitMs = 2000;

}  // namespace

std::string absolutePath(const std::string& path) {
    const std::wstring name = wide(path);
    const DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD used = GetFullPathNameW(name.c_str(), n, full.data(), nullptr);
    if (used == 0 || used >= n) return path;
    full.resize(used);
    return narrow(full);
}

std::vector<std::string> Win32Files::loadLines(const std::string& path) {
    std::string bytes;
    readWhole(path, kListLimit, kOverListLimit, false, bytes);
    return text::splitLines(bytes);
}

std::vector<std::string> Win32Files::loadStandardInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // Started from a shortcut or Explorer, the program has no standard input at all.
    const auto fail = [](const std::string& reason) {
        throw text::Failure("Cannot read the list from standard input. " + reason);
    };
    if (!input || input == INVALID_HANDLE_VALUE) fail(systemReason(ERROR_INVALID_HANDLE));
    std::string bytes;
    readToEnd(input, kListLimit, "It holds more than 256 MB.", bytes, fail);
    return text::splitLines(bytes);
}

std::optional<std::string> Win32Files::readSmallFile(const std::string& path) {
    std::string bytes;
    if (!readWhole(path, kSettingsLimit, kOverSettingsLimit, true, bytes)) return std::nullopt;
    return bytes;
}

void Win32Files::replaceFile(const std::string& path, const std::string& bytes) {
    const std::wstring target = wide(absolutePath(path));
    // A file the user may not write is never replaced, though its folder would allow it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            cannotCreate(path, systemReason(ERROR_ACCESS_DENIED));
        if (attributes & FILE_ATTRIBUTE_READONLY)
            cannotCreate(path, systemReason(ERROR_ACCESS_DENIED));
    }
    removeLeftovers(target);
    const std::wstring temporary =
        target + kTemporaryInfix + std::to_wstring(GetCurrentProcessId()) + kTemporarySuffix;
    HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) cannotCreate(path, systemReason(GetLastError()));
    std::size_t done = 0;
    DWORD error = ERROR_SUCCESS;
    while (done < bytes.size()) {
        DWORD n = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(h, bytes.data() + done, piece, &n, nullptr) || n == 0) {
            error = n == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT : GetLastError();
            break;
        }
        done += n;
    }
    // On the disk before it takes the old file's place: a crash leaves one or the other whole.
    if (error == ERROR_SUCCESS && !FlushFileBuffers(h)) error = GetLastError();
    CloseHandle(h);
    if (error != ERROR_SUCCESS) {
        DeleteFileW(temporary.c_str());
        throw text::Failure("Stream write error. " + systemReason(error));
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DWORD error = GetLastError();
        // The move says "denied" also when another program holds the file open; asking the
        // file for the right to replace it tells the two apart.
        if (error == ERROR_ACCESS_DENIED) {
            const Handle probe(CreateFileW(target.c_str(), DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
            if (probe.get() == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
                error = ERROR_SHARING_VIOLATION;
        }
        DeleteFileW(temporary.c_str());
        cannotCreate(path, systemReason(error));
    }
}

std::unique_ptr<Files::UpdateLock> Win32Files::lockForUpdate(const std::string& path) {
    const std::wstring lockPath = wide(absolutePath(path)) + L".lock";
    // Shared with every other copy (each locks a byte of it); never through a link.
    const HANDLE file =
        CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    auto lock = std::make_unique<FileLock>(file);
    if (GetFileType(file) != FILE_TYPE_DISK) return nullptr;
    const ULONGLONG deadline = GetTickCount64() + kLockWaitMs;
    for (;;) {
        OVERLAPPED at{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return lock;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return nullptr;
        if (GetTickCount64() >= deadline)
            cannotCreate(path, "Another Pressark has kept the file locked for 2 seconds (" +
                                   narrow(lockPath) + ").");
        Sleep(5);
    }
}

}  // namespace pressark::platform::win32
