// The key animation capture element: its keys and the duration they give, capturing
// and viewing keys on a provider, playing them back from a start or a resumption, and
// its stored form in the current and the older versions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlanTimeline.h"
#include "showplan/PlanElements.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Transform.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplantest/ElementChecks.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ShowPlanTest::durationOf;
using ShowPlanTest::expectStoredAs;
using ShowPlanTest::rewriteStored;
using ShowPlanTest::storedCopy;
using ZShowPlan::Time;
using ZTest::as;
using ZUtils::Ptr;
using Vec3 = ZMath::Vec3<float>;

// Sets key i's position (x, 0, 0) and time.
void setKey(HV::KeyAnimationCaptureElement* element, uint32_t index, float x, float seconds)
{
    // The key stays current after the call, and tests build on that by setting or reading more of
    // the same key. A failed ASSERT here leaves only this helper, so the calling test carries on.
    ASSERT_EQ(element->setCurrentKeyIndex(index), ZUtils::kSuccess);
    element->setCurrentKeyPosition(Vec3(x, 0, 0));
    ASSERT_EQ(element->setCurrentKeyTime(seconds), ZUtils::kSuccess);
}

TEST(KeyAnimationCapture, KeysAndTheDurationTheyGive)
{
    HV::CKeyAnimationCaptureElement element;
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getKeyCount(), 2u);
    EXPECT_EQ(element->getCurrentKeyIndex(), 0u);
    EXPECT_EQ(element->getCurrentKeyTime(), 0.0f);
    // Both initial keys sit at time 0, which makes the duration 0 as well.
    EXPECT_EQ(durationOf(element.get()), Time(0));
    EXPECT_FALSE(as<ZShowPlan::TimeElement>(element.get())->canSetDuration());

    // Two keys are the minimum. A refused count must leave the existing keys as they were.
    EXPECT_EQ(element->setKeyCount(1), ZUtils::kFailure);
    EXPECT_EQ(element->getKeyCount(), 2u);
    setKey(element.get(), 1, 1, 4.5f);
    EXPECT_EQ(durationOf(element.get()), Time::fromSeconds(4.5f));
    // NaN needs its own case because every ordering comparison with it is false, so a plain check
    // for less than zero would let it through.
    for (float refused : {-1.0f, NAN})
        EXPECT_EQ(element->setCurrentKeyTime(refused), ZUtils::kFailure) << refused;
    EXPECT_EQ(element->getCurrentKeyTime(), 4.5f);

    ASSERT_EQ(element->setKeyCount(5), ZUtils::kSuccess);
    ASSERT_EQ(element->setCurrentKeyIndex(4), ZUtils::kSuccess);
    Vec3 position;
    element->getCurrentKeyPosition(position);
    EXPECT_EQ(position.x, 0.0f) << "a new key sits at the origin";
    EXPECT_EQ(element->getCurrentKeyTime(), 0.0f);
    EXPECT_EQ(element->setCurrentKeyIndex(5), ZUtils::kFailure);
    setKey(element.get(), 4, 9, 8.0f);
    setKey(element.get(), 2, 2, 3.0f);
    element->setCurrentKeyIndex(4);
    // The five keys are now at 0, 4.5, 3, 0 and 8 s. Cutting the list to three drops the 8 s key
    // and leaves 4.5 s, held by key 1, as the latest. The duration is thus the largest time, not
    // the time of the last key. The current index, 4, falls back to 2.
    ASSERT_EQ(element->setKeyCount(3), ZUtils::kSuccess);
    EXPECT_EQ(element->getCurrentKeyIndex(), 2u) << "the current key stays in the list";
    EXPECT_EQ(durationOf(element.get()), Time::fromSeconds(4.5f)) << "the latest of the three keys left";
}

TEST(KeyAnimationCapture, CapturesAndViewsKeysOnItsProvider)
{
    HV::CKeyAnimationCaptureElement element;
    EXPECT_EQ(element->captureCurrentKey(), ZUtils::kFailure) << "no provider";
    EXPECT_EQ(element->viewCurrentKey(), ZUtils::kFailure);
    ZScene::CTransform provider;
    ASSERT_TRUE(provider);
    element->setAttributeProvider(as<ZShell::AttributeProvider>(provider.get()).get());
    provider->setPosition(Vec3(1, 2, 3));
    provider->setOrientation(ZMath::Quat4f(0, 0, 0.6f, 0.8f));
    // Capturing into key 1 leaves key 0 at the origin, which the view check at the end relies on.
    element->setCurrentKeyIndex(1);
    // The toggle acts on a change in either direction, not on being true. Setting true captures
    // (1, 2, 3), setting true again does nothing, and setting false captures (5, 5, 5).
    EXPECT_EQ(element->setCaptureToggle(true), ZUtils::kSuccess);
    Vec3 position;
    ZMath::Quat4f orientation;
    element->getCurrentKeyPosition(position);
    element->getCurrentKeyOrientation(orientation);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_NEAR(orientation.z, 0.6f, 1e-6f);
    EXPECT_NEAR(orientation.w, 0.8f, 1e-6f);
    provider->setPosition(Vec3(5, 5, 5));
    element->setCaptureToggle(true);
    element->getCurrentKeyPosition(position);
    EXPECT_EQ(position.x, 1.0f) << "the toggle unchanged: nothing captured";
    element->setCaptureToggle(false);
    element->getCurrentKeyPosition(position);
    EXPECT_EQ(position.x, 5.0f) << "switched back, it captures again";

    element->setCurrentKeyIndex(0);
    // Viewing goes the other way, from the key to the provider, whose x drops from 5 to 0.
    EXPECT_EQ(element->setViewToggle(true), ZUtils::kSuccess);
    provider->getPosition(position);
    EXPECT_EQ(position.x, 0.0f) << "key 0 shown on the provider";
}

// Keys given in descending time order play in ascending order; a resumption 2 s into
// the element starts half way, at the middle key.
TEST(KeyAnimationCapture, PlaysItsKeysOnTheProviderFromTheStart)
{
    HV::CKeyAnimationCaptureElement element;
    ZScene::CTransform provider;
    element->setKeyCount(3);
    setKey(element.get(), 0, 4, 4.0f);
    setKey(element.get(), 1, 2, 2.0f);
    setKey(element.get(), 2, 0, 0.0f);
    Ptr<ZShowPlan::TimeElementExecutor> run;
    ASSERT_EQ(run.query(element.get()), ZUtils::kSuccess);
    EXPECT_EQ(run->start(), ZUtils::kFailure) << "no provider";
    // Stopping an element that never got going still succeeds.
    EXPECT_EQ(run->stop(), ZUtils::kSuccess);

    element->setAttributeProvider(as<ZShell::AttributeProvider>(provider.get()).get());
    Ptr<ZShowPlan::TimeConnector> start;
    as<ZShowPlan::TimeElement>(element.get())->getTimeConnector(ZShowPlan::kStartPoint, start.put());
    // With the start at 10 s, resuming at 12 s means 2 s into the element. That is the time of the
    // middle key, so x must begin at 2.
    start->setTime(Time::fromSeconds(10.0f), true);
    ASSERT_EQ(run->resume(Time::fromSeconds(12.0f)), ZUtils::kSuccess);
    EXPECT_EQ(run->resume(Time::fromSeconds(12.0f)), ZUtils::kFailure) << "already playing";
    // The animator runs on the engine's ticks; the provider takes the values when it
    // is updated.
    ZMessage::CTickBroadcaster ticks;
    // The provider has to be updated before its position is read, otherwise the value from the
    // last tick would not have arrived yet.
    const auto placed = [&] {
        ZScene::UpdateState state;
        provider->update(nullptr, state, 0);
        Vec3 position;
        provider->getPosition(position);
        return position;
    };
    // A tick of 0 moves no time on and shows the place of the resumption. The tick of 2 that
    // follows covers the rest, from 2 s to the last key at 4 s.
    ticks->tick(0.0f);
    Vec3 position = placed();
    EXPECT_NEAR(position.x, 2.0f, 1e-4f);
    ticks->tick(2.0f);
    position = placed();
    EXPECT_NEAR(position.x, 4.0f, 1e-4f) << "the last key at the end";
    // Plan time 14 s is the start at 10 s plus the 4 s duration, so this tick reaches the
    // element's end.
    EXPECT_EQ(run->tick(Time::fromSeconds(14.0f)), ZUtils::kSuccess);
    EXPECT_EQ(run->stop(), ZUtils::kSuccess);
    EXPECT_EQ(run->start(), ZUtils::kSuccess) << "stopped at its end: it can start again";
    EXPECT_EQ(run->stop(), ZUtils::kSuccess);
}

TEST(KeyAnimationCapture, IsStoredWithEveryKey)
{
    HV::CKeyAnimationCaptureElement element;
    element->setKeyCount(3);
    setKey(element.get(), 0, 1, 0.5f);
    setKey(element.get(), 1, 2, 1.5f);
    setKey(element.get(), 2, 3, 2.5f);
    // setKey left key 2 current, so this orientation belongs to key 2. The read-back loop also
    // finishes on key 2, which is why it can be compared right after it.
    element->setCurrentKeyOrientation(ZMath::Quat4f(0, 0.6f, 0, 0.8f));
    expectStoredAs(element.get(), HV::CKeyAnimationCaptureElement::kCLSID, 3);
    Ptr<HV::KeyAnimationCaptureElement> read = storedCopy<HV::KeyAnimationCaptureElement>(element.get());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->getKeyCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        read->setCurrentKeyIndex(i);
        Vec3 position;
        read->getCurrentKeyPosition(position);
        EXPECT_EQ(position.x, float(i + 1));
        EXPECT_EQ(read->getCurrentKeyTime(), 0.5f + float(i));
    }
    ZMath::Quat4f orientation;
    read->getCurrentKeyOrientation(orientation);
    EXPECT_NEAR(orientation.y, 0.6f, 1e-6f);
    EXPECT_EQ(durationOf(read.get()), Time::fromSeconds(2.5f));
}

TEST(KeyAnimationCapture, OlderVersionsSpreadTheKeysOverTheStoredDuration)
{
    struct Case {
        uint32_t version;
        std::vector<float> times; // as read
    };
    // The times are spread evenly over the stored duration of 4 s. Version 2 keeps all three keys,
    // at 0, 4 / 2 = 2 and 4 s. Version 1 reads back as two keys only, at 0 and 4 s.
    for (const Case& c : {Case{2, {0, 2, 4}}, Case{1, {0, 4}}}) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        HV::CKeyAnimationCaptureElement written;
        written->setKeyCount(3);
        // Only the last key gets a time; the middle one stays at 0. Reading it back at 2 s in
        // version 2 therefore proves that the times were spread and not stored.
        setKey(written.get(), 2, 7, 4.0f);
        HV::CKeyAnimationCaptureElement read;
        ASSERT_EQ(rewriteStored(written.get(), c.version, read.get(), c.version), ZUtils::kSuccess);
        ASSERT_EQ(read->getKeyCount(), c.times.size());
        for (uint32_t i = 0; i < c.times.size(); ++i) {
            read->setCurrentKeyIndex(i);
            EXPECT_FLOAT_EQ(read->getCurrentKeyTime(), c.times[i]) << "key " << i;
        }
        EXPECT_EQ(written->getKeyCount(), 3u) << "writing an older version keeps the keys";
    }
}

TEST(KeyAnimationCapture, RefusesUnknownVersionsAndImpossibleKeyCounts)
{
    HV::CKeyAnimationCaptureElement element;
    Ptr<ZIO::Persistent> stored = as<ZIO::Persistent>(element.get());
    // The current version is 3, so 0 and 4 lie just outside the range of 1 to 3 that can be read.
    for (uint32_t version : {0u, 4u})
        EXPECT_EQ(rewriteStored(element.get(), 3, element.get(), version), ZUtils::kFailure) << "version " << version;
    // A stream claiming fewer than two keys, or more than an element can hold.
    std::string bytes;
    // The XML form is used because its key count is readable text that can be replaced in place.
    ASSERT_TRUE(ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &bytes));
    const std::string two = "<size_t name=\"keyCount\">2</size_t>";
    const size_t at = bytes.find(two);
    // The search must have found the count, as replace throws when given npos as its position.
    ASSERT_NE(at, std::string::npos) << bytes;
    for (const char* claimed : {"0", "1", "1099511627776"}) {
        // Each claim starts from a fresh copy, because a replacement changes the length of the
        // text. 0 and 1 are below the minimum of two keys, and 1099511627776 is 2 to the power of
        // 40.
        std::string changed = bytes;
        changed.replace(at, two.size(), std::string("<size_t name=\"keyCount\">") + claimed + "</size_t>");
        EXPECT_FALSE(ZIOTest::readBack(changed, ZIO::CXMLCodec::kCLSID)) << claimed << " keys";
    }
}

} // namespace
