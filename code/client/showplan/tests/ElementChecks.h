// What the tests of the application's elements check alike: an element's stored form
// written at one version and read at another, and an element that lacks what it acts
// on, which does not run.
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ShowPlanTest {

// The stored form of `written` at `writtenVersion` read into `read` as `readVersion`,
// through the binary codec: the first failure, or what the reading gives. `read` may
// be `written` itself.
ZUtils::Result rewriteStored(ZUtils::Unknown* written, uint32_t writtenVersion, ZUtils::Unknown* read,
                             uint32_t readVersion);
// Start and resume fail; a tick and two stops after them still succeed.
void expectCannotRun(ZUtils::Unknown* element);

} // namespace ShowPlanTest
