#pragma once
// The nearest point on the desktop's monitors. The player moves the pointer only to a point
// this gives, on every route alike: a position in a gap between monitors, or beyond the
// desktop's edge, goes to the nearest pixel a monitor shows.

#include <vector>

#include "core/platform/Platform.h"

namespace pressark::platform {

// The pixel of the monitors nearest to p (straight-line distance): p itself when a monitor
// shows it; of two monitors as near, the one listed first. Monitors of no pixel are passed
// over; with none at all, p as it is.
PixelPoint nearestOnDesktop(const std::vector<PixelRect>& monitors, PixelPoint p);

}  // namespace pressark::platform
