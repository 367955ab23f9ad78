// What the tests of plans and plan elements do alike: give times in seconds, place an
// element on the time line and read its connectors' times, its duration and the group
// holding it back, check its stored class and version, make its stored copy, write its
// stored form at one version and read it at another, and check that an element lacking
// what it acts on does not run.
#pragma once

#include <stdint.h>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/Time.h"
#include "ztest/Queried.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ShowPlanTest {

// Seconds as a plan time: the microseconds of `value`, truncated.
ZShowPlan::Time seconds(double value);
// Places the element on the time line from `start`, lasting `duration` (when the
// element lets its duration be set).
void place(ZUtils::Unknown* element, ZShowPlan::Time start, ZShowPlan::Time duration);
// A time element's connector of the point (kStartPoint, kEndPoint ...); null for none.
ZUtils::Ptr<ZShowPlan::TimeConnector> connectorOf(ZUtils::Unknown* element, uint32_t pointId);
// That connector's time; unset without it.
ZShowPlan::Time timeOf(ZUtils::Unknown* element, uint32_t pointId);
// The time element's duration; unset for an object that is none.
ZShowPlan::Time durationOf(ZUtils::Unknown* element);
// The group that holds the element; null for none, or for an object that is no element.
ZUtils::Ptr<ZShowPlan::ElementGroup> parentOf(ZUtils::Unknown* element);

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
