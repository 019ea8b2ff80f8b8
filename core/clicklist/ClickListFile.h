#pragma once
// The click list file: a repeat line and one line per entry, fields separated by ";".
// The writer produces the strict form; the reader accepts a wider one (see ClickListReader).
// Pure text work: no widgets, no files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clicklist/ClickEntries.h"
#include "core/clicklist/RunSettings.h"

namespace pressark::clicklist {

inline constexpr const char* kRepeatLabel = "Number of repeats";

// What the reader made of one line of the file.
struct FileLine {
    enum class Kind {
        Entry,    // a valid entry: X, Y and delay in plain decimal, the type as found
        Invalid,  // reported as "CSV Line k is invalid!"; reading goes on
        Refused,  // parses, but the entry rule refuses it (a delay below -1): reading ends here
    };
    int lineNumber = 0;  // counted from 1, the repeat line and empty lines included
    Kind kind = Kind::Invalid;
    EntryReading entry;  // set for Entry and Refused
    bool operator==(const FileLine&) const = default;
};

// Reads the lines of a click list file one at a time, so a long file never exists twice in
// memory. Rules:
// - the separator is "," at the start; for each line that lacks the current one it becomes
//   ";", and if the line lacks that too, a tab; the next line starts from it;
// - each field runs up to the next separator (empty when none is left), the last field is the
//   rest of the line; every field goes through stripQuotes;
// - X, Y and the delay are whole numbers, the delay other than -1, kept in plain decimal, and
//   the type names a click type without regard to case and is kept as found; any other entry
//   line is invalid;
// - line 1 may be the repeat line "Number of repeats" + separator + count (1 when the count
//   is no integer); any other line 1 is an entry line;
// - a later line whose first field is a run setting's label ("Hold time") is that setting:
//   its value is the rest of the line, and a value the setting does not take makes the line
//   invalid;
// - an entry's X and Y may both be "pointer": an entry at the pointer.
class ClickListReader {
  public:
    explicit ClickListReader(const std::vector<std::string>& lines);

    // The repeat count when line 1 is a repeat line.
    std::optional<std::int32_t> repeatCount() const { return repeatCount_; }
    // The run settings of the lines read so far; the defaults for those the file has not set.
    const RunSettings& runSettings() const { return settings_; }

    // The next entry line's result; nothing at the end or after a refused line.
    std::optional<FileLine> next();

  private:
    void chooseSeparator(const std::string& line);
    FileLine entryLine(FileLine result, EntryTexts texts);

    const std::vector<std::string>& lines_;
    std::size_t index_ = 0;
    char separator_ = ',';
    bool stopped_ = false;
    std::optional<std::int32_t> repeatCount_;
    RunSettings settings_;
};

// Everything the reader makes of a file (for tests and tools; the window reads line by line).
struct ClickListContents {
    std::optional<std::int32_t> repeatCount;
    RunSettings settings;
    std::vector<FileLine> lines;
};
ClickListContents readClickList(const std::vector<std::string>& lines);

// Removes one double quote at the start and one at the end, each only where present.
std::string stripQuotes(const std::string& text);

// "CSV Line <k> is invalid!"
std::string invalidLineMessage(int lineNumber);

// The strict form: "Number of repeats;<count>", then "label;value" for each run setting that
// differs from its default, then "x;y;type;delay" per entry, texts as held. The lines writer
// ends each with CR LF.
std::vector<std::string> writeClickList(std::int32_t repeatCount,
                                        const std::vector<EntryTexts>& entries,
                                        const RunSettings& settings = {});

}  // namespace pressark::clicklist
