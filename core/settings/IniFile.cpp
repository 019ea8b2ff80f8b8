#include "core/settings/IniFile.h"

#include <vector>

#include "core/text/Text.h"

namespace pressark::settings {

namespace {

// Values longer than this are cut, as the platform's profile reader does with its buffer.
constexpr std::size_t kMaxValue = 2047;

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// One line of the file, its end ("\n", "\r\n" or none for an unended last line) kept apart.
struct Line {
    std::string_view body;
    std::string_view end;
};

std::vector<Line> splitKeepingEnds(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back({text.substr(start), {}});
            break;
        }
        std::size_t bodyEnd = nl;
        if (bodyEnd > start && text[bodyEnd - 1] == '\r') --bodyEnd;
        lines.push_back(
            {text.substr(start, bodyEnd - start), text.substr(bodyEnd, nl + 1 - bodyEnd)});
        start = nl + 1;
    }
    return lines;
}

enum class Kind { Blank, Comment, Section, Key, Other };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
};

Parsed parse(std::string_view body) {
    const std::string_view t = trimBlanks(body);
    if (t.empty()) return {Kind::Blank, {}, {}};
    if (t.front() == ';') return {Kind::Comment, {}, {}};
    if (t.front() == '[') {
        std::string_view name = t.substr(1);
        if (auto close = name.find(']'); close != std::string_view::npos)
            name = name.substr(0, close);
        return {Kind::Section, trimBlanks(name), {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return {Kind::Other, {}, {}};
    return {Kind::Key, trimBlanks(t.substr(0, eq)), trimBlanks(t.substr(eq + 1))};
}

std::string unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.size() > kMaxValue) v = v.substr(0, kMaxValue);
    return std::string(v);
}

// Where a section's lines are: [header, end) with end at the next header or the file's end.
struct SectionSpan {
    std::size_t header, end;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].body);
        if (p.kind != Kind::Section || !text::equalsIgnoringCase(p.name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && parse(lines[end].body).kind != Kind::Section) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

// The line end new lines get: the file's own, else a plain LF.
std::string_view lineEndOf(const std::vector<Line>& lines) {
    for (const auto& l : lines)
        if (!l.end.empty()) return l.end;
    return "\n";
}

}  // namespace

std::optional<std::string> iniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    const auto lines = splitKeepingEnds(text);
    const auto span = findSection(lines, section);
    if (!span) return std::nullopt;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const Parsed p = parse(lines[i].body);
        if (p.kind == Kind::Key && text::equalsIgnoringCase(p.name, key)) return unquote(p.value);
    }
    return std::nullopt;
}

std::string iniWriteValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value) {
    const auto lines = splitKeepingEnds(text);
    const std::string_view eol = lineEndOf(lines);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    auto emit = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            out += lines[i].body;
            out += lines[i].end;
        }
    };
    // An unended last line gets its end before anything follows it.
    auto endLine = [&] {
        if (!out.empty() && out.back() != '\n') out += eol;
    };

    const auto span = findSection(lines, section);
    if (!span) {
        emit(0, lines.size());
        endLine();
        if (!out.empty()) out += eol;  // a blank line between sections
        out += "[";
        out += section;
        out += "]";
        out += eol;
        out += key;
        out += "=";
        out += value;
        out += eol;
        return out;
    }

    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const Parsed p = parse(lines[i].body);
        if (p.kind != Kind::Key || !text::equalsIgnoringCase(p.name, key)) continue;
        emit(0, i);
        out += p.name;  // the key keeps its spelling
        out += "=";
        out += value;
        out += lines[i].end;
        emit(i + 1, lines.size());
        return out;
    }

    // A new key goes after the section's last line that is not blank.
    std::size_t last = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (parse(lines[i].body).kind != Kind::Blank) last = i;
    emit(0, last + 1);
    endLine();
    out += key;
    out += "=";
    out += value;
    out += eol;
    emit(last + 1, lines.size());
    return out;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    std::optional<std::string> text;
    try {
        text = files_.readSmallFile(path_);
    } catch (const text::Failure&) {
        return std::string(def);
    }
    if (!text) return std::string(def);
    return iniReadValue(*text, section, key).value_or(std::string(def));
}

bool IniFile::writeStrings(const std::vector<Value>& values, std::string* reason) {
    try {
        const auto lock = files_.lockForUpdate(path_);
        // Never replace a file that exists but could not be read whole.
        std::string text = files_.readSmallFile(path_).value_or(std::string());
        for (const Value& v : values) text = iniWriteValue(text, v.section, v.key, v.value);
        // What is not read back would be lost at the next start, and the next save could not
        // read it either: the file as it is stays.
        if (text.size() > platform::Files::kSmallFileLimit)
            throw text::Failure(
                "Cannot create file \"" + path_ +
                "\". The file would be larger than 1 MB, more than Pressark reads back.");
        files_.replaceFile(path_, text);
    } catch (const text::Failure& e) {
        if (reason) {
            // The file messages end in the system's reason: 'Cannot create file "<path>".
            // <reason>'.
            const std::string message = e.what();
            const auto p = message.rfind("\". ");
            *reason = p == std::string::npos ? message : message.substr(p + 3);
        }
        return false;
    }
    return true;
}

}  // namespace pressark::settings
