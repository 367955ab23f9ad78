// For the tests of what loads on the background work queue (samples, regions of a
// level, the parts of a LOD holder).
#pragma once

namespace ZSceneTest {

// Returns once the background work queue has run every item submitted before.
void drainWorkQueue();

} // namespace ZSceneTest
