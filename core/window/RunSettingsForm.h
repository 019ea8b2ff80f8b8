#pragma once
// The repeat count and the run settings as the window's controls hold them.

#include <cstdint>
#include <optional>

#include "core/clicklist/RunSettings.h"
#include "core/platform/Platform.h"
#include "core/view/View.h"

namespace pressark::window {

// The repeat count field; 1 when it holds no whole number.
std::int32_t readRepeats(view::EntryForm& form);
void showRepeats(view::EntryForm& form, std::int32_t repeats);

// The spreads and the hold by the file's rule; the time limit in minutes ("5", "0.5") or as
// the file writes a duration ("90s"), empty for none. Nothing, after a box that names the
// first field holding no value it takes (the fields' order), so that no run plays and no file
// is written with settings other than those the window shows.
std::optional<clicklist::RunSettings> readRunSettings(view::EntryForm& form,
                                                      platform::Dialogs& dialogs);
// Whole minutes as a number, any other duration as the file writes it.
void showRunSettings(view::EntryForm& form, const clicklist::RunSettings& settings);

}  // namespace pressark::window
