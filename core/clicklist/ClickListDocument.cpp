#include "core/clicklist/ClickListDocument.h"

#include "core/clicklist/ClickListFile.h"
#include "core/text/Text.h"

namespace pressark::clicklist {

namespace {

platform::FileChoice csvChoice(const std::string& startName) {
    return {"CSV Files (*.csv)", "csv", startName};
}

}  // namespace

ClickListDocument::ClickListDocument(ClickList& list, platform::Files& files,
                                     platform::Dialogs& dialogs)
    : list_(list), files_(files), dialogs_(dialogs) {}

std::optional<std::string> ClickListDocument::chooseSaveName() {
    std::optional<std::string> path = dialogs_.chooseFileToSave(csvChoice(lastSavePath_));
    if (path) lastSavePath_ = *path;
    return path;
}

std::optional<std::string> ClickListDocument::chooseOpenName() {
    return dialogs_.chooseFileToOpen(csvChoice(lastOpenPath_));
}

void ClickListDocument::save(const std::string& path, std::int32_t repeats,
                             const RunSettings& settings) {
    std::vector<EntryTexts> entries;
    const int n = list_.count();
    entries.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) entries.push_back(list_.texts(row));
    files_.replaceFile(path, text::joinLines(writeClickList(repeats, entries, settings)));
}

std::vector<std::string> ClickListDocument::open(const std::string& path) {
    lastOpenPath_ = path;
    list_.deleteAll();  // before reading: a file that cannot be opened leaves it empty
    return files_.loadLines(lastOpenPath_);
}

ClickListDocument::ForPlay ClickListDocument::loadForPlay(const std::string& path) {
    ForPlay result;
    list_.deleteAll();
    std::vector<std::string> lines;
    try {
        lines = path == "-" ? files_.loadStandardInput() : files_.loadLines(path);
    } catch (const std::exception& e) {
        dialogs_.messageBox(e.what(), platform::BoxKind::Error);
        return result;
    }
    // The reader of Load from file; a file with any line it cannot take plays nothing, rather
    // than some of its clicks.
    ClickListReader reader(lines);
    result.repeatCount = reader.repeatCount();
    result.whole = true;
    while (auto line = reader.next()) {
        if (line->kind == FileLine::Kind::Entry) {
            list_.append(text::formatInt(list_.count() + 1), line->entry);
            continue;
        }
        result.whole = false;
        const std::string message = line->kind == FileLine::Kind::Invalid
                                        ? invalidLineMessage(line->lineNumber)
                                        : "CSV Line " + text::formatInt(line->lineNumber) + ": " +
                                              validityMessage(line->entry.validity());
        dialogs_.messageBox(message, platform::BoxKind::Error);
    }
    result.settings = reader.runSettings();
    return result;
}

}  // namespace pressark::clicklist
