#pragma once
// The click list as a file: the names last chosen in the file dialogs, Save to file, the file
// that Load from file reads, and the strict load of a run without a window. The window's side
// (the repeat count and the run settings in the form) is core/window/ListWindow.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clicklist/ClickList.h"
#include "core/clicklist/RunSettings.h"
#include "core/platform/Platform.h"

namespace pressark::clicklist {

class ClickListDocument {
  public:
    ClickListDocument(ClickList& list, platform::Files& files, platform::Dialogs& dialogs);

    // A name to save under, or to open; nothing when cancelled. Each dialog starts from the
    // name last chosen in it.
    std::optional<std::string> chooseSaveName();
    std::optional<std::string> chooseOpenName();

    // Writes the list with this repeat count and these run settings.
    void save(const std::string& path, std::int32_t repeats, const RunSettings& settings);
    // Empties the list, then reads the file's lines for a ClickListReader (a file that cannot
    // be opened fails and leaves the list empty).
    std::vector<std::string> open(const std::string& path);

    // Reads a file for a run without a window: every invalid or refused line is reported with
    // its number. whole when every line was read; the list is then the file's. "-" reads
    // standard input instead (pressark --play -).
    struct ForPlay {
        bool whole = false;
        std::optional<std::int32_t> repeatCount;  // when the file has a repeat line
        RunSettings settings;
    };
    ForPlay loadForPlay(const std::string& path);

    const std::string& lastSavePath() const { return lastSavePath_; }
    const std::string& lastOpenPath() const { return lastOpenPath_; }

  private:
    ClickList& list_;
    platform::Files& files_;
    platform::Dialogs& dialogs_;
    std::string lastSavePath_;
    std::string lastOpenPath_;
};

}  // namespace pressark::clicklist
