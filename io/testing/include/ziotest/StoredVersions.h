// Stored-form versions a class does not take: coding the object at any of them fails.
//
//     ZIOTest::expectVersionsRefused(texture.get(), {0u, 4u});
#pragma once

#include <stdint.h>

#include <initializer_list>

#include "zutils/Unknown.h"

namespace ZIOTest {

// The object (which must be persistent) answers kFailure when asked to code itself,
// through a binary codec, at each of the versions. A failed check fails the test.
void expectVersionsRefused(ZUtils::Unknown* object, std::initializer_list<uint32_t> versions);

} // namespace ZIOTest
