// The orbiter and the simple orbit: bodies placed and oriented whenever the show's date
// changes, and the circle of the simple orbit.
#include <gtest/gtest.h>

#include "misc/AppServices.h"
#include "orbit/Orbiter.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Transform.h"
#include "ztest/ClassTable.h"
#include "zutils/Implement.h"

namespace {

using ZMath::Vec3;
using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Ptr;

// The orbiter is registered as a singleton and the orbit as aggregatable, so tests share the one
// orbiter but create their own orbits.
TEST(Orbiter, ClassesAreInstalled)
{
    ZTest::expectInstalled({"HV::COrbiter", HV::COrbiter::kCLSID, "Orbiter", ZTest::Singleton}, "orbit");
    ZTest::expectInstalled({"HV::CSimpleOrbit", HV::CSimpleOrbit::kCLSID, "Simple orbit", ZTest::Aggregatable},
                           "orbit");
}

// The period is in years of 365.25 days. EXPECT_TRUE is used because googletest's ASSERT macros
// cannot be used in a function that returns a value.
Ptr<HV::SimpleOrbit> simpleOrbit(float radius, float period)
{
    Ptr<HV::SimpleOrbit> orbit(HV::CSimpleOrbit::kCLSID);
    EXPECT_TRUE(orbit);
    orbit->setRadius(radius);
    orbit->setPeriod(period);
    return orbit;
}

// Once round from +X towards -Z, counted from Julian day 0.
TEST(SimpleOrbit, RunsRoundItsCircleOncePerPeriod)
{
    struct Case {
        double julianDay;
        Vec3<float> expected;
    };
    // With a period of one year, 91.3125 days is a quarter turn and 182.625 a half. The last date
    // is 1369.6875 days, or 3.75 revolutions; the whole turns drop out and three quarters remain,
    // which is +Z.
    const Case cases[] = {
        {0.0, {10.0f, 0.0f, 0.0f}},
        {91.3125, {0.0f, 0.0f, -10.0f}},
        {182.625, {-10.0f, 0.0f, 0.0f}},
        {365.25 * 3 + 273.9375, {0.0f, 0.0f, 10.0f}},
    };
    Ptr<HV::SimpleOrbit> orbit = simpleOrbit(10.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.julianDay);
        Vec3<float> at;
        ASSERT_EQ(orbit->getPosition(c.julianDay, at), kSuccess);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        // The circle lies in the plane y = 0, so y is exact, while x and z carry the rounding of
        // sine and cosine.
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
    }
    EXPECT_EQ(orbit->getPeriod(), 1.0f);
}

// A period of 0 has no revolution to be in: no position rather than a point of NaNs.
TEST(SimpleOrbit, WithoutAPeriodHasNoPosition)
{
    Vec3<float> at(7.0f, 7.0f, 7.0f);
    EXPECT_EQ(simpleOrbit(10.0f, 0.0f)->getPosition(100.0, at), kFailure);
    // A failed call must leave the caller's value as it was.
    EXPECT_EQ(at.x, 7.0f);
}

class SimpleOrbitRecords : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(SimpleOrbitRecords, KeepRadiusPeriodAndTransform)
{
    Ptr<HV::SimpleOrbit> orbit = simpleOrbit(2.5f, 0.75f);
    ZScene::CTransform transform;
    orbit->setTransform(transform.get());
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(orbit.get()), kSuccess);
    Ptr<HV::SimpleOrbit> copy;
    ASSERT_EQ(copy.query(ZIOTest::roundTrip(stored.get(), GetParam()).get()), kSuccess);
    EXPECT_EQ(copy->getPeriod(), 0.75f);
    Vec3<float> a, b;
    // The radius is checked only through the position. Day 100 is 0.365 of a period of 273.9375
    // days, about 131 degrees round, where neither x nor z is zero, so a wrong radius would change
    // both.
    orbit->getPosition(100.0, a);
    copy->getPosition(100.0, b);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.z, b.z);
    Ptr<ZScene::Transform> copied;
    copy->getTransform(copied.put());
    EXPECT_TRUE(copied);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SimpleOrbitRecords,
                         testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

// An orbit that counts the positions asked of it; it is at (date, 0, 0).
class CountingOrbit final : public ZUtils::Implement<HV::Orbit> {
public:
    ZUtils::Result setTransform(ZScene::Transform* value) override
    {
        transform = value;
        return kSuccess;
    }
    // The caller receives a reference of its own through detach(). An orbit without a transform
    // still reports success and hands out null, so the pointer has to be looked at as well as the
    // result.
    ZUtils::Result getTransform(ZScene::Transform** out) override
    {
        *out = Ptr<ZScene::Transform>(transform).detach();
        return kSuccess;
    }
    ZUtils::Result getPosition(double julianDay, Vec3<float>& out) override
    {
        ++asked;
        // The date goes into x so that a test can read from the transform which date the orbiter
        // used. The dates set here, such as 91.3125 and 1000.5, are exact in float.
        out = Vec3<float>(static_cast<float>(julianDay), 0.0f, 0.0f);
        return kSuccess;
    }
    float getPeriod() override { return 1.0f; }

    Ptr<ZScene::Transform> transform;
    int asked = 0;
};

// An orientation that refuses to compute, as an indexed one out of range does.
class RefusingOrientation final : public ZUtils::Implement<HV::OrbitOrientation> {
public:
    // The argument is ignored; this object keeps the transform it creates for itself.
    ZUtils::Result setTransform(ZScene::Transform*) override { return kSuccess; }
    ZUtils::Result getTransform(ZScene::Transform** out) override
    {
        *out = Ptr<ZScene::Transform>(transform).detach();
        return kSuccess;
    }
    ZUtils::Result getOrientation(double, ZMath::Quat4f&) override { return kFailure; }

    // Present from the start, so that the refusal of getOrientation is the only reason to skip
    // this entry, not a missing transform.
    Ptr<ZScene::Transform> transform{ZScene::CTransform::kCLSID};
};

struct OrbiterTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(date && orbiter);
        // Read before the speed is set to zero, so that TearDown can put it back and later tests
        // do not inherit a stopped date.
        speed = date->getSpeed();
        // The date must stand still between updates; otherwise the check that the same date moves
        // nothing could not hold.
        date->setSpeed(0.0f);
        date->setJulianDate(2451545.0);
    }
    void TearDown() override { date->setSpeed(speed); }
    // Every call, including one where the date has not changed, must leave the orbiter asking for
    // further updates, or it would miss the next change.
    void update()
    {
        ZScene::UpdateState state;
        orbiter->update(nullptr, state, 0);
        EXPECT_TRUE(state.wantsUpdate);
    }
    Vec3<float> positionOf(ZScene::Transform* transform)
    {
        // Starts from a value no test expects, so a position that was never written shows up.
        Vec3<float> at(-1.0f);
        transform->getPosition(at);
        return at;
    }

    Ptr<HV::Date> date{HV::kDateClass};
    Ptr<HV::Orbiter> orbiter{HV::COrbiter::kCLSID};
    float speed = 1.0f;
};

// The orbiter is one object for the process: each test uses orbits of its own and
// looks only at them.
TEST_F(OrbiterTest, PlacesAndOrientsOnlyWhenTheDateChanges)
{
    Ptr<CountingOrbit> orbit = ZUtils::make<CountingOrbit>();
    // A CountingOrbit starts without a transform, and the orbiter does not even ask such an orbit
    // for its position.
    orbit->transform.create(ZScene::CTransform::kCLSID);
    Ptr<HV::SimpleOrbit> circle = simpleOrbit(10.0f, 1.0f);
    ZScene::CTransform circleTransform;
    circle->setTransform(circleTransform.get());
    Ptr<HV::OrbitOrientation> spin(HV::CIAUIAGOrbitOrientation::kCLSID);
    ASSERT_TRUE(spin);
    ZScene::CTransform spinTransform;
    spin->setTransform(spinTransform.get());

    EXPECT_EQ(orbiter->addOrbit(orbit.get()), kSuccess);
    // Registrations are not merged: the orbit then holds two entries and is asked twice for each
    // change of date.
    EXPECT_EQ(orbiter->addOrbit(orbit.get()), kSuccess) << "an orbit may be added twice";
    EXPECT_EQ(orbiter->addOrbit(circle.get()), kSuccess);
    EXPECT_EQ(orbiter->addOrientation(spin.get()), kSuccess);
    EXPECT_EQ(orbiter->addOrbit(nullptr), kFailure);
    EXPECT_EQ(orbiter->addOrientation(nullptr), kFailure);

    date->setJulianDate(91.3125);
    update();
    EXPECT_EQ(orbit->asked, 2) << "placed once per registration";
    EXPECT_EQ(positionOf(orbit->transform.get()).x, 91.3125f);
    EXPECT_NEAR(positionOf(circleTransform.get()).z, -10.0f, 1e-4f);
    ZMath::Quat4f expected, turned;
    // The expected value comes from the same model at the same date, so the terms it starts with
    // do not matter and w can be compared exactly.
    spin->getOrientation(91.3125, expected);
    spinTransform->getOrientation(turned);
    EXPECT_EQ(turned.w, expected.w);

    update();
    EXPECT_EQ(orbit->asked, 2) << "the same date moves nothing";
    date->setJulianDate(182.625);
    update();
    // Two more calls, one for each registration, on top of the two from the first date.
    EXPECT_EQ(orbit->asked, 4);
    EXPECT_NEAR(positionOf(circleTransform.get()).x, -10.0f, 1e-4f);
}

// Entries that cannot be placed or oriented are skipped; the others still move.
TEST_F(OrbiterTest, SkipsEntriesWithoutTransformOrResult)
{
    // Left without a transform on purpose, unlike the orbit created next.
    Ptr<CountingOrbit> bare = ZUtils::make<CountingOrbit>();
    Ptr<CountingOrbit> placed = ZUtils::make<CountingOrbit>();
    placed->transform.create(ZScene::CTransform::kCLSID);
    Ptr<RefusingOrientation> refusing = ZUtils::make<RefusingOrientation>();
    ZMath::Quat4f before;
    refusing->transform->getOrientation(before);
    orbiter->addOrbit(bare.get());
    orbiter->addOrientation(refusing.get());
    // Added after the two entries that cannot be handled, so an update that stopped at one of them
    // could leave this orbit unmoved.
    orbiter->addOrbit(placed.get());
    // Differs from both dates of the test above, so the shared orbiter sees a change whichever
    // test runs first.
    date->setJulianDate(1000.5);
    update();
    // Zero calls show that the transform is looked up before any position is computed.
    EXPECT_EQ(bare->asked, 0);
    EXPECT_EQ(positionOf(placed->transform.get()).x, 1000.5f);
    ZMath::Quat4f after;
    refusing->transform->getOrientation(after);
    // The orientation read before the update must still be there; a failed getOrientation must not
    // lead to a write into the transform.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.w, before.w);
}

} // namespace
