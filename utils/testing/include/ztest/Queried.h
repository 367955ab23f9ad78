// An object's other interface, for tests that look at one object through several:
//
//     auto stored = ZTest::as<ZIO::Persistent>(object.get());   // null without it
#pragma once

#include "zutils/Ptr.h"

namespace ZTest {

// The object's interface I; null when it has none (or for no object).
template <class I>
ZUtils::Ptr<I> as(ZUtils::Unknown* object)
{
    ZUtils::Ptr<I> answer;
    if (object)
        answer.query(object);
    return answer;
}

} // namespace ZTest
