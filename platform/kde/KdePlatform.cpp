/*
 * Hands WaylandPlatform a factory that makes KWin's fake input the pointer route, ignoring the
 * clock.
 */
#include "platform/kde/KdePlatform.h"

#include "platform/kde/KwinFakeInput.h"

namespace pressark::platform::kde {

KdePlatform::KdePlatform(const std::string& programPath)
    : WaylandPlatform(programPath, [](Clock&) { return std::make_unique<KwinFakeInput>(); }) {}

}  // namespace pressark::platform::kde
