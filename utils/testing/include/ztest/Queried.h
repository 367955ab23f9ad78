// An object's other interface, for tests that look at one object through several:
//
//     auto stored = ZTest::as<ZIO::Persistent>(object.get());   // null without it
#pragma once

#include "zutils/Identity.h"

namespace ZTest {

// The object's interface I; null when it has none (or for no object).
using ZUtils::as;

} // namespace ZTest
