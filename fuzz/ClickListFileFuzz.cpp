// libFuzzer target: any bytes as a click list file. Checks what the reader promises besides
// not crashing: entries pass the entry rule, a refused line is the last, and what the writer
// makes of the entries and the run settings reads back the same.
#include <cstdint>
#include <string_view>

#include "core/clicklist/ClickEntries.h"
#include "core/clicklist/ClickListFile.h"
#include "core/text/Text.h"

using namespace pressark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = text::splitLines(bytes);
    const auto contents = clicklist::readClickList(lines);

    std::vector<clicklist::EntryReading> entries;
    std::vector<clicklist::EntryTexts> texts;
    int previous = 0;
    for (std::size_t i = 0; i < contents.lines.size(); ++i) {
        const auto& line = contents.lines[i];
        if (line.lineNumber <= previous || line.lineNumber > static_cast<int>(lines.size()))
            __builtin_trap();
        previous = line.lineNumber;
        using Kind = clicklist::FileLine::Kind;
        if (line.kind == Kind::Refused && i + 1 != contents.lines.size()) __builtin_trap();
        if (line.kind != Kind::Entry) continue;
        const auto& e = line.entry;
        if (!e.entry.type) __builtin_trap();
        if (e.validity() != clicklist::Validity::Valid) __builtin_trap();
        if (!clicklist::atPointer(e.entry) &&
            text::formatInt(text::parseIntDef(e.texts.x, -1)) != e.texts.x)
            __builtin_trap();
        entries.push_back(e);
        texts.push_back(e.texts);
    }

    const auto again = clicklist::readClickList(
        clicklist::writeClickList(contents.repeatCount.value_or(1), texts, contents.settings));
    if (again.repeatCount != contents.repeatCount.value_or(1)) __builtin_trap();
    if (again.settings != contents.settings) __builtin_trap();
    if (again.lines.size() != entries.size()) __builtin_trap();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (again.lines[i].kind != clicklist::FileLine::Kind::Entry ||
            again.lines[i].entry != entries[i])
            __builtin_trap();
    return 0;
}
