// The Keplerian elemental orbit: positions at given Julian days against a reference
// computed here in double precision (Kepler's equation by bisection in radians, the
// orbit turned into the ecliptic by three rotations). Tolerance: 1e-5 of the semi-major
// axis (the orbit stops Newton's method at 0.0001 degrees and converts degrees with a
// single-precision factor).
#include <gtest/gtest.h>

#include <math.h>

#include <array>

#include "ReferenceSky.h"
#include "orbit/Orbit.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/ClassTable.h"

namespace {

using OrbitTest::kAU;
using OrbitTest::kRad;
using OrbitTest::V3;

constexpr double kJ2000 = 2451545.0;

// a, a rate, e, e rate, I, I rate, L, L rate, periapsis, its rate, node, its rate, b, c, s, f.
using Elements = std::array<float, 16>;

// The approximate elements of the Earth-Moon barycentre and Jupiter (3000 BC to 3000 AD).
constexpr Elements kEarth = {
    1.00000018f,   -0.00000003f, 0.01673163f,  -0.00003661f, -0.00054346f, -0.01337178f, 100.46691572f, 35999.37306329f,
    102.93005885f, 0.31795260f,  -5.11260389f, -0.24123856f, 0.0f,         0.0f,         0.0f,          0.0f};
constexpr Elements kJupiter = {5.20248019f,  -0.00002864f,   0.04853590f,  0.00018026f, 1.29861416f,   -0.00322699f,
                               34.33479152f, 3034.90371757f, 14.27495244f, 0.18199196f, 100.29282654f, 0.13024619f,
                               -0.00012452f, 0.06064060f,    -0.35635438f, 38.35125000f};

ZUtils::Ptr<HV::KeplerianElementalOrbit> orbitOf(const Elements& e)
{
    ZUtils::Ptr<HV::KeplerianElementalOrbit> orbit(HV::CKeplerianElementalOrbit::kCLSID);
    if (orbit)
        orbit->setElements(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13],
                           e[14], e[15]);
    return orbit;
}

// The heliocentric position in the sky frame, metres.
V3 referencePosition(const Elements& el, double julianDay)
{
    const double t = (julianDay - kJ2000) / 36525.0;
    const double a = el[0] + el[1] * t, e = el[2] + el[3] * t, i = (el[4] + el[5] * t) * kRad;
    const double l = el[6] + el[7] * t, peri = el[8] + el[9] * t, node = el[10] + el[11] * t;
    const double ft = el[15] * t * kRad;
    const double m = (l - peri + el[12] * t * t + el[13] * cos(ft) + el[14] * sin(ft)) * kRad;
    // E - e sin E grows with E, and E lies within 1 of M.
    double low = m - 1.0, high = m + 1.0;
    for (int round = 0; round < 100; ++round) {
        const double mid = 0.5 * (low + high);
        (mid - e * sin(mid) < m ? low : high) = mid;
    }
    const double anomaly = 0.5 * (low + high);
    const double x = a * (cos(anomaly) - e), y = a * sqrt(1 - e * e) * sin(anomaly);
    // Rz(node) Rx(I) Rz(argument of periapsis) applied to (x, y, 0).
    const double w = (peri - node) * kRad, o = node * kRad;
    const double x1 = x * cos(w) - y * sin(w), y1 = x * sin(w) + y * cos(w);
    const double y2 = y1 * cos(i), z2 = y1 * sin(i);
    const double x3 = x1 * cos(o) - y2 * sin(o), y3 = x1 * sin(o) + y2 * cos(o);
    return {x3 * kAU, z2 * kAU, y3 * kAU};
}

double length(const V3& v)
{
    return sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST(KeplerianOrbit, ClassIsInstalled)
{
    ZTest::expectInstalled({"HV::CKeplerianElementalOrbit", HV::CKeplerianElementalOrbit::kCLSID,
                            "Keplerian elemental orbit", ZTest::Aggregatable},
                           "orbit");
}

TEST(KeplerianOrbit, PlanetsAtGivenDays)
{
    struct Case {
        const char* body;
        const Elements* elements;
        double julianDay;
    };
    const Case cases[] = {
        {"Earth", &kEarth, kJ2000},     {"Earth", &kEarth, 2455197.5},     {"Earth", &kEarth, 2440587.5},
        {"Jupiter", &kJupiter, kJ2000}, {"Jupiter", &kJupiter, 2458849.5}, {"Jupiter", &kJupiter, 2415020.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body << " at " << c.julianDay);
        auto orbit = orbitOf(*c.elements);
        ASSERT_TRUE(orbit);
        ZMath::Vec3<float> position;
        ASSERT_EQ(orbit->getPosition(c.julianDay, position), ZUtils::kSuccess);
        const V3 expected = referencePosition(*c.elements, c.julianDay);
        EXPECT_LT(OrbitTest::distance(position, expected), 1e-5 * (*c.elements)[0] * kAU);
    }
    // Plausibility of the reference itself: the Earth is near perihelion in early
    // January, at about 0.983 AU, at heliocentric longitude about 100 degrees.
    const V3 earth = referencePosition(kEarth, kJ2000);
    EXPECT_NEAR(length(earth) / kAU, 0.9833, 0.0005);
    EXPECT_NEAR(atan2(earth.z, earth.x) / kRad, 100.4, 0.5);
}

TEST(KeplerianOrbit, CircularOrbitQuarterTurns)
{
    const Elements circle = {1, 0, 0, 0, 0, 0, 0, 36000, 0, 0, 0, 0, 0, 0, 0, 0};
    auto orbit = orbitOf(circle);
    ZMath::Vec3<float> start, quarter;
    ASSERT_EQ(orbit->getPosition(kJ2000, start), ZUtils::kSuccess);
    ASSERT_EQ(orbit->getPosition(kJ2000 + 91.3125, quarter), ZUtils::kSuccess);
    EXPECT_LT(OrbitTest::distance(start, {kAU, 0, 0}), 1e-6 * kAU);
    EXPECT_LT(OrbitTest::distance(quarter, {0, 0, kAU}), 1e-6 * kAU);
}

TEST(KeplerianOrbit, PolarOrbitAtAQuarterIsOnTheSceneUpAxis)
{
    const Elements polar = {2, 0, 0, 0, 90, 0, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto orbit = orbitOf(polar);
    ZMath::Vec3<float> position;
    ASSERT_EQ(orbit->getPosition(kJ2000, position), ZUtils::kSuccess);
    EXPECT_LT(OrbitTest::distance(position, {0, 2 * kAU, 0}), 1e-6 * kAU);
}

TEST(KeplerianOrbit, HighEccentricityStillSettles)
{
    // Near-parabolic orbits at anomalies around periapsis and apoapsis.
    for (float meanLongitude : {0.5f, 10.0f, 179.0f, -90.0f}) {
        const Elements steep = {1, 0, 0.99f, 0, 0, 0, meanLongitude, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        auto orbit = orbitOf(steep);
        ZMath::Vec3<float> position;
        ASSERT_EQ(orbit->getPosition(kJ2000, position), ZUtils::kSuccess) << meanLongitude;
        const V3 expected = referencePosition(steep, kJ2000);
        EXPECT_LT(OrbitTest::distance(position, expected), 1e-5 * kAU) << meanLongitude;
    }
}

TEST(KeplerianOrbit, OpenOrbitsAreRefused)
{
    // Kepler's equation has no settling solution for an eccentricity of 1 or more:
    // the orbit answers kFailure instead of iterating for ever, and leaves the output.
    struct Case {
        const char* name;
        float eccentricity, rate;
        double julianDay;
    };
    const Case cases[] = {
        {"parabolic", 1.0f, 0.0f, kJ2000},
        {"hyperbolic", 1.5f, 0.0f, kJ2000},
        {"closed at J2000, open a century later", 0.95f, 0.1f, kJ2000 + 36525.0},
        {"not a number", NAN, 0.0f, kJ2000},
        {"no date", 0.5f, 0.0f, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Elements open = {1, 0, c.eccentricity, c.rate, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        auto orbit = orbitOf(open);
        ZMath::Vec3<float> position(7.0f, 7.0f, 7.0f);
        EXPECT_EQ(orbit->getPosition(c.julianDay, position), ZUtils::kFailure);
        EXPECT_EQ(position.x, 7.0f);
    }
    const Elements closing = {1, 0, 0.95f, 0.1f, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ZMath::Vec3<float> position;
    EXPECT_EQ(orbitOf(closing)->getPosition(kJ2000, position), ZUtils::kSuccess) << "still closed at J2000";
}

TEST(KeplerianOrbit, PeriodIsStoredOrFromThirdLaw)
{
    struct Case {
        float semiMajorAxis, stored, expected;
    };
    const Case cases[] = {{1.0f, 0.0f, 1.0f}, {5.2f, 0.0f, 11.858f}, {5.2f, 12.5f, 12.5f}};
    for (const Case& c : cases) {
        auto orbit = orbitOf({c.semiMajorAxis, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        orbit->setPeriod(c.stored);
        EXPECT_NEAR(orbit->getPeriod(), c.expected, 0.001f) << c.semiMajorAxis << " " << c.stored;
    }
}

TEST(KeplerianOrbit, LaplacePlaneTurnsTheOrbit)
{
    const Elements circle = {1, 0, 0, 0, 0, 0, 0, 36000, 0, 0, 0, 0, 0, 0, 0, 0};
    auto orbit = orbitOf(circle);
    // The ecliptic's own pole leaves ecliptic positions where they are.
    ASSERT_EQ(orbit->setLaplacePlane(ZMath::Vec2<float>(270.0f, 66.56072f)), ZUtils::kSuccess);
    for (double days : {0.0, 91.3125, 200.0}) {
        ZMath::Vec3<float> position;
        ASSERT_EQ(orbit->getPosition(kJ2000 + days, position), ZUtils::kSuccess);
        const V3 plain = referencePosition(circle, kJ2000 + days);
        EXPECT_LT(OrbitTest::distance(position, plain), 1e-5 * kAU) << days;
    }
    // Another pole: the orbit's X axis goes to the plane's node, its up axis to the pole.
    const float alpha = 40.0f, delta = 83.5f;
    ASSERT_EQ(orbit->setLaplacePlane(ZMath::Vec2<float>(alpha, delta)), ZUtils::kSuccess);
    const V3 node = OrbitTest::equatorialToSky(OrbitTest::equatorialUnit(alpha + 90.0, 0.0));
    ZMath::Vec3<float> position;
    ASSERT_EQ(orbit->getPosition(kJ2000, position), ZUtils::kSuccess);
    EXPECT_LT(OrbitTest::distance(position, {node.x * kAU, node.y * kAU, node.z * kAU}), 1e-5 * kAU);
    const Elements polar = {1, 0, 0, 0, 90, 0, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto up = orbitOf(polar);
    up->setLaplacePlane(ZMath::Vec2<float>(alpha, delta));
    const V3 pole = OrbitTest::equatorialToSky(OrbitTest::equatorialUnit(alpha, delta));
    ASSERT_EQ(up->getPosition(kJ2000, position), ZUtils::kSuccess);
    EXPECT_LT(OrbitTest::distance(position, {pole.x * kAU, pole.y * kAU, pole.z * kAU}), 1e-5 * kAU);
}

class OrbitRecords : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(OrbitRecords, VersionsOfTheStoredForm)
{
    auto orbit = orbitOf(kJupiter);
    orbit->setPeriod(11.5f);
    orbit->setLaplacePlane(ZMath::Vec2<float>(40.0f, 83.5f));
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(orbit.get()), ZUtils::kSuccess);

    // Version 2 keeps every element and the Laplace plane exactly.
    ZUtils::Ptr<HV::KeplerianElementalOrbit> copy;
    ASSERT_EQ(copy.query(ZIOTest::roundTrip(stored.get(), GetParam()).get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getMeanAnomalyF(), kJupiter[15]);
    EXPECT_EQ(copy->getLongitudeOfAscendingNodePC(), kJupiter[11]);
    EXPECT_EQ(copy->getPeriod(), 11.5f);
    ZMath::Vec3<float> a, b;
    orbit->getPosition(2458849.5, a);
    copy->getPosition(2458849.5, b);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);

    // Version 1 has no Laplace plane: reading one gives the identity.
    ZUtils::Ptr<ZIO::Persistent> reread;
    ASSERT_EQ(reread.query(copy.get()), ZUtils::kSuccess);
    const auto grouped = [](ZIO::Persistent* object, uint32_t version) {
        return [object, version](ZIO::Codec* codec) {
            ZUtils::Result result = codec->beginGroup("orbit");
            if (ZUtils::succeeded(result))
                result = object->persist(codec, version);
            if (ZUtils::succeeded(result))
                result = codec->endGroup("orbit");
            return result;
        };
    };
    const auto v1 = grouped(stored.get(), 1);
    ASSERT_EQ(ZIOTest::rewrite(GetParam(), v1, grouped(reread.get(), 1)), ZUtils::kSuccess);
    copy->getPosition(kJ2000, b);
    ZMath::Vec3<float> plain;
    orbitOf(kJupiter)->getPosition(kJ2000, plain);
    EXPECT_EQ(b.x, plain.x);
    EXPECT_EQ(b.y, plain.y);

    for (uint32_t version : {0u, 3u})
        EXPECT_EQ(ZIOTest::rewrite(GetParam(), v1, grouped(reread.get(), version)), ZUtils::kFailure) << version;
}

INSTANTIATE_TEST_SUITE_P(Codecs, OrbitRecords, testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
