#pragma once
// A small private-profile (INI) reader and writer: "[Section]" lines, "key=value" lines.
// Section and key names match without regard to case; names and values are trimmed of blanks
// and a value loses one pair of enclosing quotes. Lines starting with ";" are comments.
// Writing a key rewrites only that key's line (or adds it), keeping every other line as it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/Platform.h"

namespace pressark::settings {

// The value of the first matching key in the first matching section; nothing when absent.
std::optional<std::string> iniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text with the key set to value: its line replaced, or added at the end of its section,
// or a new section appended. value must not hold a line end.
std::string iniWriteValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value);

// The file behind the settings: no file is held open; every read loads it afresh and every
// write replaces it atomically.
class IniFile {
  public:
    IniFile(std::string path, platform::Files& files) : path_(std::move(path)), files_(files) {}

    const std::string& path() const { return path_; }

    // The value, or def when the file, the section or the key is absent.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    struct Value {
        std::string_view section, key, value;
    };
    // Sets the values in one step, under the file's lock: another Pressark that saves the same
    // file meanwhile comes before or after, never between the read and the replace. False
    // when the file cannot be read (it exists) or written, or would grow past what is read
    // back; the file stays as it was and reason tells why.
    bool writeStrings(const std::vector<Value>& values, std::string* reason = nullptr);
    bool writeString(std::string_view section, std::string_view key, std::string_view value,
                     std::string* reason = nullptr) {
        return writeStrings({{section, key, value}}, reason);
    }

  private:
    std::string path_;
    platform::Files& files_;
};

}  // namespace pressark::settings
