#include "platform/win32/Win32Files.h"

#include <windows.h>

#include <vector>

#include "core/text/Text.h"
#include "platform/win32/Wide.h"

namespace pressark::platform::win32 {

namespace {

// Far beyond any real click list (100,000 entries are about 3 MB): the limit only keeps a
// wrong file, a disk image say, from taking all memory.
constexpr long long kListLimit = 256LL * 1024 * 1024;
constexpr const char* kOverListLimit = "The file is larger than 256 MB.";
constexpr long long kSettingsLimit = 1024LL * 1024;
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
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr))
            cannotOpen(path, systemReason(GetLastError()));
        if (n == 0) return true;
        // A file that grows while it is read is refused like one that was too big.
        if (static_cast<long long>(bytes.size()) + n > limit) cannotOpen(path, overLimit);
        bytes.append(buffer.data(), n);
    }
}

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
    const std::wstring temporary =
        target + L".pressark-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) cannotCreate(path, systemReason(GetLastError()));
    std::size_t done = 0;
    bool written = true;
    while (done < bytes.size()) {
        DWORD n = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(h, bytes.data() + done, piece, &n, nullptr) || n == 0) {
            written = false;
            break;
        }
        done += n;
    }
    // On the disk before it takes the old file's place: a crash leaves one or the other whole.
    if (written && !FlushFileBuffers(h)) written = false;
    CloseHandle(h);
    if (!written) {
        DeleteFileW(temporary.c_str());
        throw text::Failure("Stream write error");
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

}  // namespace pressark::platform::win32
