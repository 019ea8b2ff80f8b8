#pragma once
// The repeat count and the run settings as the window's controls hold them.

#include <cstdint>

#include "core/clicklist/RunSettings.h"
#include "core/view/View.h"

namespace pressark::window {

// The repeat count field; 1 when it holds no whole number.
std::int32_t readRepeats(view::EntryForm& form);
void showRepeats(view::EntryForm& form, std::int32_t repeats);

// The spreads and the hold in decimal, the time limit in minutes (or a duration that is no
// whole number of minutes), empty for none.
clicklist::RunSettings readRunSettings(view::EntryForm& form);
void showRunSettings(view::EntryForm& form, const clicklist::RunSettings& settings);

}  // namespace pressark::window
