// Process-wide fixtures of the clickable tests: the Screens some tests run use the
// work queue, which is shut down when the program's tests have run.
#include "ztest/TestSupport.h"

namespace {

[[maybe_unused]] const bool gQueue = (ZTest::shutDownWorkQueueAtEnd(), true);

} // namespace
