#include "core/clicklist/ClickListFile.h"

#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

// A field up to the next separator, consumed with it; empty and nothing consumed when the
// rest holds no separator.
std::string takeField(std::string_view& rest, char separator) {
    const auto p = rest.find(separator);
    // rest stays whole here, so lastField still gets it: "5;6" gives X "5", an empty Y, an empty
    // type and the delay "6", and the line ends up invalid.
    if (p == std::string_view::npos) return {};
    std::string field(rest.substr(0, p));
    rest.remove_prefix(p + 1);
    return field;
}

std::string field(std::string_view& rest, char separator) {
    return stripQuotes(takeField(rest, separator));
}

std::string lastField(std::string_view rest) {
    return stripQuotes(std::string(rest));
}

bool isSettingLabel(std::string_view label) {
    for (const char* known :
         {kUntilStoppedLabel, kDelaySpreadLabel, kPositionSpreadLabel, kHoldLabel, kTimeLimitLabel})
        if (label == known) return true;
    return false;
}

}  // namespace

std::string stripQuotes(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    // Emptiness is tested again because a text of a single quote is empty by now, and back() needs
    // a character.
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

ClickListReader::ClickListReader(const std::vector<std::string>& lines) : lines_(lines) {
    if (lines_.empty()) return;
    const std::string& first = lines_.front();
    chooseSeparator(first);
    std::string_view rest = first;
    // A first line that is no repeat line leaves index_ at 0, so next() reads it again as an
    // ordinary line. Only the separator found for it is kept.
    if (field(rest, separator_) == kRepeatLabel) {
        repeatCount_ = text::parseIntDef(lastField(rest), 1);
        index_ = 1;
    }
}

void ClickListReader::chooseSeparator(const std::string& line) {
    // The comma is never returned to: once a line has moved the separator to ";", a later line
    // with commas alone is split by tabs and comes out invalid.
    if (line.find(separator_) != std::string::npos) return;
    separator_ = ';';
    if (line.find(separator_) != std::string::npos) return;
    separator_ = '\t';
}

std::optional<FileLine> ClickListReader::next() {
    for (;;) {
        if (stopped_ || index_ >= lines_.size()) return std::nullopt;
        const std::string& line = lines_[index_];
        FileLine result;
        result.lineNumber = static_cast<int>(++index_);

        chooseSeparator(line);
        std::string_view rest = line;
        EntryTexts texts;
        texts.x = field(rest, separator_);
        if (isSettingLabel(texts.x)) {
            if (applySettingLine(settings_, texts.x, lastField(rest))) continue;
            result.kind = FileLine::Kind::Invalid;
            return result;
        }
        texts.y = field(rest, separator_);
        texts.clickType = field(rest, separator_);
        texts.delay = lastField(rest);
        return entryLine(std::move(result), std::move(texts));
    }
}

FileLine ClickListReader::entryLine(FileLine result, EntryTexts texts) {
    EntryReading read = readEntry(std::move(texts));
    const ClickEntry& e = read.entry;
    // A number the file gives must be whole, the delay not -1; the type one of the six names.
    // X and Y -1 and -2 are positions like any other, on a monitor left of or above the
    // primary one.
    const auto* at = std::get_if<platform::PixelPoint>(&e.position);
    if ((at && (!read.xWhole || !read.yWhole)) || !e.type || !read.delayWhole || e.delayMs == -1) {
        result.kind = FileLine::Kind::Invalid;
        return result;
    }
    // The list holds the file's numbers in plain decimal; they read as they did.
    if (at) {
        read.texts.x = text::formatInt(at->x);
        read.texts.y = text::formatInt(at->y);
    }
    read.texts.delay = text::formatInt(e.delayMs);
    if (read.validity() == Validity::Valid) {
        result.kind = FileLine::Kind::Entry;
    } else {
        result.kind = FileLine::Kind::Refused;
        stopped_ = true;
    }
    result.entry = std::move(read);
    return result;
}

ClickListContents readClickList(const std::vector<std::string>& lines) {
    ClickListReader reader(lines);
    ClickListContents contents{reader.repeatCount(), {}, {}};
    while (auto line = reader.next()) contents.lines.push_back(std::move(*line));
    contents.settings = reader.runSettings();
    return contents;
}

std::string invalidLineMessage(int lineNumber) {
    return "CSV Line " + text::formatInt(lineNumber) + " is invalid!";
}

std::vector<std::string> writeClickList(std::int32_t repeatCount,
                                        const std::vector<EntryTexts>& entries,
                                        const RunSettings& settings) {
    const auto settingLines = clicklist::settingLines(settings);
    std::vector<std::string> lines;
    lines.reserve(entries.size() + settingLines.size() + 1);
    lines.push_back(std::string(kRepeatLabel) + ";" + text::formatInt(repeatCount));
    for (const auto& [label, value] : settingLines) lines.push_back(label + ";" + value);
    for (const auto& e : entries)
        lines.push_back(e.x + ";" + e.y + ";" + e.clickType + ";" + e.delay);
    return lines;
}

}  // namespace pressark::clicklist
