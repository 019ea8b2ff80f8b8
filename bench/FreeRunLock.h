#pragma once
// The run lock of a benchmark, which plays alone on its display: every run may play.

#include <string>

#include "core/platform/Platform.h"

namespace pressark::bench {

class FreeRunLock : public platform::RunLock {
  public:
    std::string tryLock() override { return {}; }
    void unlock() override {}
};

}  // namespace pressark::bench
