// Process-wide fixtures of the networking tests.
#include "ztest/TestSupport.h"

namespace {

// The socket manager posts its deliveries through the engine message service, and the
// http scheme reads through the I/O library: both stay loaded for the whole program.
[[maybe_unused]] const bool gPlugins =
    (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

} // namespace
