// What the tests of plan elements check alike: an element's duration, its stored class
// and version, its stored copy, its stored form written at one version and read at
// another, and an element that lacks what it acts on, which does not run.
#pragma once

#include <stdint.h>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zsshowplanbase/Time.h"
#include "ztest/Queried.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ShowPlanTest {

// The time element's duration; unset for an object that is none.
ZShowPlan::Time durationOf(ZUtils::Unknown* element);

// The element stores itself as class `clsid`, at `version`.
void expectStoredAs(ZUtils::Unknown* element, const ZUtils::UUID& clsid, uint32_t version);
// The element written as the root of a stream through the codec and read back, as
// its interface I; null when anything failed.
template <class I>
ZUtils::Ptr<I> storedCopy(ZUtils::Unknown* element, const ZUtils::UUID& codec = ZIO::CBinaryCodec::kCLSID)
{
    return ZTest::as<I>(ZIOTest::roundTrip(ZTest::as<ZIO::Persistent>(element).get(), codec).get());
}

// The stored form of `written` at `writtenVersion` read into `read` as `readVersion`,
// through the binary codec: the first failure, or what the reading gives. `read` may
// be `written` itself.
ZUtils::Result rewriteStored(ZUtils::Unknown* written, uint32_t writtenVersion, ZUtils::Unknown* read,
                             uint32_t readVersion);
// Start and resume fail; a tick and two stops after them still succeed.
void expectCannotRun(ZUtils::Unknown* element);

} // namespace ShowPlanTest
