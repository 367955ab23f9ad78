// The sub-solar orbit: where the Sun stands overhead at known dates (the equinoxes and
// solstices of 2024 to the minute, and the noons of the equation of time's extremes),
// and the Sun's place in the Earth's frame that follows from it.
#include <gtest/gtest.h>

#include <math.h>

#include "SubSolarOrbitImpl.h"
#include "orbit/Orbiter.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Transform.h"
#include "ztest/ClassTable.h"

namespace {

TEST(SubSolarOrbit, ClassIsInstalled)
{
    ZTest::expectInstalled({"HV::CSubSolarOrbit", HV::CSubSolarOrbit::kCLSID, "Sub-solar orbit", ZTest::Aggregatable},
                           "orbit");
}

// Over the equator at the equinoxes and over the tropics at the solstices; at noon
// (UT) the Sun stands over Greenwich but for the equation of time (east of it in
// February, when the Sun runs 14 minutes slow, west of it in November).
TEST(SubSolarOrbit, StandsOverTheTropicsAtTheSolsticesAndTheEquatorAtTheEquinoxes)
{
    const struct {
        const char* date;
        double julianDay, latitude, longitude;
    } kCases[] = {
        {"2024-03-20 03:06 UT, the March equinox", 2460389.62917, 0.0, 135.35},
        {"2024-06-20 20:51 UT, the June solstice", 2460482.36875, 23.44, -132.30},
        {"2024-09-22 12:44 UT, the September equinox", 2460576.03056, 0.0, -12.87},
        {"2024-12-21 09:21 UT, the December solstice", 2460665.88958, -23.44, 39.31},
        {"2025-02-11 12:00 UT", 2460718.0, -13.84, 3.55},
        {"2025-11-03 12:00 UT", 2460983.0, -15.22, -4.11},
    };
    for (const auto& c : kCases) {
        const HV::SubSolarPoint point = HV::subSolarPoint(c.julianDay);
        EXPECT_NEAR(point.latitude, c.latitude, 0.02) << c.date;
        EXPECT_NEAR(point.longitude, c.longitude, 0.1) << c.date;
    }
}

TEST(SubSolarOrbit, LongitudesStayWithinHalfATurn)
{
    for (double day = 2460000.0; day < 2460002.0; day += 0.01) {
        const double longitude = HV::subSolarPoint(day).longitude;
        EXPECT_GE(longitude, -180.0) << day;
        EXPECT_LT(longitude, 180.0) << day;
    }
}

// The place: at the distance, +Y north, longitude 0 towards -Z and east towards +X.
TEST(SubSolarOrbit, PlacesTheSunAboveTheSubSolarPoint)
{
    ZUtils::Ptr<HV::SubSolarOrbit> orbit(HV::CSubSolarOrbit::kCLSID);
    ASSERT_TRUE(orbit);
    EXPECT_EQ(orbit->setDistance(1e6f), ZUtils::kSuccess);
    EXPECT_EQ(orbit->getDistance(), 1e6f);
    for (const double day : {2460482.36875, 2460665.88958, 2460718.0}) {
        ZMath::Vec3<float> place;
        ASSERT_EQ(orbit->getPosition(day, place), ZUtils::kSuccess);
        const HV::SubSolarPoint point = HV::subSolarPoint(day);
        const double length = sqrt(double(place.x) * place.x + double(place.y) * place.y + double(place.z) * place.z);
        EXPECT_NEAR(length, 1e6, 1.0);
        EXPECT_NEAR(asin(place.y / length) * 180.0 / M_PI, point.latitude, 1e-3);
        EXPECT_NEAR(atan2(place.x, -place.z) * 180.0 / M_PI, point.longitude, 1e-3);
    }
}

class SubSolarOrbitRecords : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(SubSolarOrbitRecords, KeepDistanceAndTransform)
{
    ZUtils::Ptr<HV::SubSolarOrbit> orbit(HV::CSubSolarOrbit::kCLSID);
    ZScene::CTransform transform;
    orbit->setDistance(2.5e5f);
    orbit->setTransform(transform.get());
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(orbit.get()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::SubSolarOrbit> copy;
    ASSERT_EQ(copy.query(ZIOTest::roundTrip(stored.get(), GetParam()).get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getDistance(), 2.5e5f);
    ZUtils::Ptr<ZScene::Transform> copied;
    copy->getTransform(copied.put());
    EXPECT_TRUE(copied);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SubSolarOrbitRecords,
                         testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
