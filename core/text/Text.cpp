/*
 * Parses, compares, trims, splits and joins byte strings with rules that work on ASCII codes, so
 * UTF-8 bytes pass through unchanged. The functions share no state, and a malformed number comes
 * back as an empty optional, which parseIntDef turns into the caller's default. Lines free of NUL,
 * CR and LF survive joinLines followed by splitLines unchanged, empty ones included.
 */
#include "core/text/Text.h"

namespace pressark::text {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> tryParseInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;  // empty, a lone sign or a lone prefix

    if (hex) {
        std::uint32_t value = 0;
        int significant = 0;
        for (; i < s.size(); ++i) {
            int d = hexDigit(s[i]);
            if (d < 0) return std::nullopt;
            // Leading zeros don't count: "$0000000001" is 1, while "$100000000" is refused at its
            // ninth digit, before the shift could drop bits.
            if (significant > 0 || d != 0) ++significant;
            if (significant > 8) return std::nullopt;
            value = (value << 4) | static_cast<std::uint32_t>(d);
        }
        // Unsigned negation wraps, so "-$1" becomes 0xFFFFFFFF and returns -1, and "-$80000000"
        // has no signed overflow.
        if (negative) value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
        // Tested at each digit, so the 64-bit value cannot overflow however long the text. The
        // bound is one above the largest int32 because the sign comes later: "-2147483648" passes,
        // and the check after the negation refuses "2147483648".
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t parseIntDef(std::string_view text, std::int32_t def) {
    return tryParseInt(text).value_or(def);
}

std::string formatInt(std::int64_t value) {
    return std::to_string(value);
}

std::string trim(std::string_view text) {
    // An all-blank text ends with b == e and gives an empty string. The unsigned casts keep bytes
    // from 128 up, negative where char is signed, from counting as blanks.
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return std::string(text.substr(b, e - b));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

int substringPos(std::string_view sub, std::string_view text) {
    // find would match an empty sub at offset 0 and so report place 1.
    if (sub.empty()) return 0;
    auto p = text.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    if (auto nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t start = 0, i = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            // Steps onto the LF of a pair, so "a\r\nb" gives two lines without an empty one
            // between.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string addDefaultExtension(const std::string& name, const std::string& ext) {
    if (ext.empty() || name.empty()) return name;
    auto slash = name.find_last_of('/');
    // Only the part after the last slash counts: "my.dir/list" gets the extension, "list." and
    // "dir/" stay as they are.
    std::string_view file =
        std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    if (file.empty() || file.find('.') != std::string_view::npos) return name;
    return name + "." + ext;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace pressark::text
