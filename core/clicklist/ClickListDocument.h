#pragma once
// The click list as a file: Save to file, Load from file, the strict load of a run without a
// window, and the names last chosen in the file dialogs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/clicklist/ClickList.h"
#include "core/clicklist/ClickListEditor.h"
#include "core/clicklist/RunSettings.h"
#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::clicklist {

class ClickListDocument {
  public:
    ClickListDocument(ClickList& list, platform::Files& files, platform::Dialogs& dialogs);

    // Asks for a name and writes the list with the form's repeat count and run settings.
    void save(view::EntryForm& form);
    // Asks for a name and reads the file into the list through the editor's rule, the repeat
    // count and the run settings into the form. Each invalid line has a box of its own, which takes messages while
    // it is open: the load ends at such a box once interrupted() says so (the window closed,
    // the stop hotkey), rather than leaving the user with a box for every line of a long
    // broken file.
    void load(ClickListEditor& editor, view::EntryForm& form, view::ListDisplay& display,
              const std::function<bool()>& interrupted);
    // The same for a file named already (pressark FILE): no dialog.
    void loadFile(const std::string& path, ClickListEditor& editor, view::EntryForm& form,
                  view::ListDisplay& display, const std::function<bool()>& interrupted);

    // Reads a file for a run without a window: every invalid or refused line is reported with
    // its number. whole when every line was read; the list is then the file's.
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
