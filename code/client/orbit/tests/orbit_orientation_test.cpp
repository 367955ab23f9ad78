// Orbit orientations at given Julian days against the IAU definition of a body's pole
// and prime meridian, computed here in double precision from the model's angles.
// Tolerance: every axis of the rotation within 5e-5 of the reference unit vector. The
// models work in single precision, W included, so the dates lie within days of J2000.0,
// where W stays below a few thousand degrees.
#include <gtest/gtest.h>

#include <math.h>

#include "ReferenceSky.h"
#include "orbit/OrbitOrientation.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/ClassTable.h"
#include "ztest/TestSupport.h"

namespace {

using OrbitTest::bodyAxes;
using OrbitTest::distance;

// Each case subtracts this day in double before narrowing to float. Near 2451545 adjacent floats
// are 0.25 day apart, so a Julian day held in a float would lose any finer fraction, while the
// small difference keeps it.
constexpr double kJ2000 = 2451545.0;
// Between unit vectors this gap is an angle of 5e-5 radians, about 0.003 degrees.
constexpr double kTolerance = 5e-5;

// Angles are in degrees. Two perpendicular axes fix a rotation, so the third needs no check. The
// pole does not depend on W: if only the meridian fails, look at W; if the pole fails, look at
// alpha or delta.
void expectAxes(const ZMath::Quat4f& rotation, double alpha0, double delta0, double w)
{
    const OrbitTest::BodyAxes expected = bodyAxes(alpha0, delta0, w);
    EXPECT_LT(distance(rotation.up(), expected.pole), kTolerance) << "pole";
    EXPECT_LT(distance(rotation.direction(), expected.meridian), kTolerance) << "meridian";
}

// The T terms are degrees per century of 36525 days and the D term is degrees per day, both
// counted from J2000.0.
ZUtils::Ptr<HV::IAUIAGOrbitOrientation> linearModel(float alpha, float alphaT, float delta, float deltaT, float w,
                                                    float wD)
{
    ZUtils::Ptr<HV::IAUIAGOrbitOrientation> model(HV::CIAUIAGOrbitOrientation::kCLSID);
    // A model that cannot be created comes back empty, which lets a caller's ASSERT_TRUE report it
    // before anything is dereferenced.
    if (model) {
        model->setRightAscensionConstantTerm(alpha);
        model->setRightAscensionTTerm(alphaT);
        model->setDeclinationConstantTerm(delta);
        model->setDeclinationTTerm(deltaT);
        model->setWConstantTerm(w);
        model->setWDTerm(wD);
    }
    return model;
}

TEST(OrbitOrientation, ClassesAreInstalled)
{
    // Both classes register the same description, so only the name and the class id tell the rows
    // apart.
    const ZTest::ClassRow rows[] = {
        {"HV::CIAUIAGOrbitOrientation", HV::CIAUIAGOrbitOrientation::kCLSID, "IAU/AUG Orbit Orientation",
         ZTest::Aggregatable},
        {"HV::CIndexedIAUIAGOrbitOrientation", HV::CIndexedIAUIAGOrbitOrientation::kCLSID, "IAU/AUG Orbit Orientation",
         ZTest::Aggregatable},
    };
    for (const ZTest::ClassRow& row : rows)
        ZTest::expectInstalled(row, "orbit");
}

TEST(OrbitOrientation, AllTermsZeroPointsThePoleAtTheEquinoxAndTheMeridianAtTheNode)
{
    auto model = linearModel(0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(model);
    ZMath::Quat4f rotation;
    // With every rate zero the date has no influence, although it lies 8455.5 days after J2000.0.
    ASSERT_EQ(model->getOrientation(2460000.5, rotation), ZUtils::kSuccess);
    const ZMath::Vec3<float> pole = rotation.up(), meridian = rotation.direction();
    // The obliquity of the ecliptic in radians. The node is at right ascension 90 degrees on the
    // equator, which in ecliptic coordinates is (0, cos e, -sin e). The expected vector carries
    // the part towards ecliptic north in y and the part in the ecliptic plane in z, about (0,
    // -0.398, 0.917).
    const float e = 23.43928f * 0.017453292f;
    EXPECT_NEAR(pole.x, 1.0f, kTolerance);
    EXPECT_NEAR(pole.y, 0.0f, kTolerance);
    EXPECT_NEAR(pole.z, 0.0f, kTolerance);
    EXPECT_NEAR(meridian.x, 0.0f, kTolerance);
    EXPECT_NEAR(meridian.y, -sinf(e), kTolerance);
    EXPECT_NEAR(meridian.z, cosf(e), kTolerance);
}

TEST(OrbitOrientation, LinearModelsAtGivenDays)
{
    // Terms of the Earth, Mars and Jupiter (IAU 2009) and a made-up steep pole.
    struct Case {
        const char* body;
        float alpha, alphaT, delta, deltaT, w, wD;
        double julianDay;
    };
    // At J2000.0 only the constant terms count. The second Earth case has d = 0.25, so W = 190.147
    // + 90.246 = 280.393 degrees. Jupiter's date lies before the epoch: d = -4.5 gives W = 284.95
    // - 3917.412 = -3632.462, so negative days and several whole turns are covered too. The last
    // case adds a southern pole and a negative constant W.
    const Case cases[] = {
        {"Earth", 0.0f, -0.641f, 89.9f, -0.557f, 190.147f, 360.9856235f, kJ2000},
        {"Earth", 0.0f, -0.641f, 89.9f, -0.557f, 190.147f, 360.9856235f, 2451545.25},
        {"Mars", 317.68143f, -0.1061f, 52.8865f, -0.0609f, 176.63f, 350.89198226f, 2451546.5},
        {"Jupiter", 268.056595f, -0.006499f, 64.495303f, 0.002413f, 284.95f, 870.536f, 2451540.5},
        {"steep", 123.0f, 0.0f, -80.0f, 0.0f, -45.0f, 0.0f, kJ2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body << " at " << c.julianDay);
        auto model = linearModel(c.alpha, c.alphaT, c.delta, c.deltaT, c.w, c.wD);
        ASSERT_TRUE(model);
        ZMath::Quat4f rotation;
        ASSERT_EQ(model->getOrientation(c.julianDay, rotation), ZUtils::kSuccess);
        // Narrowed to float and widened again, so that the reference starts from the same rounded
        // day count as a single-precision model.
        const double d = static_cast<float>(c.julianDay - kJ2000);
        const double t = d / 36525.0;
        // W is summed in float on purpose. It grows by hundreds of degrees a day, and near 3632
        // degrees adjacent floats are already 0.00024 degrees apart, so the reference takes on
        // that rounding too. Alpha and delta change slowly and stay in double.
        const float w = c.w + c.wD * static_cast<float>(d);
        expectAxes(rotation, c.alpha + c.alphaT * t, c.delta + c.deltaT * t, w);
    }
}

TEST(OrbitOrientation, AFullTurnOfTheMeridianGivesTheSameOrientation)
{
    auto once = linearModel(40.0f, 0, 60.0f, 0, 30.0f, 0);
    // 390 is 30 plus one turn. Half of it is 195 degrees, whose sine and cosine are the negatives
    // of those of 15, so a quaternion built straight from the half angle would come out negated:
    // the same rotation, but different components.
    auto turned = linearModel(40.0f, 0, 60.0f, 0, 390.0f, 0);
    ZMath::Quat4f a, b;
    ASSERT_EQ(once->getOrientation(kJ2000, a), ZUtils::kSuccess);
    ASSERT_EQ(turned->getOrientation(kJ2000, b), ZUtils::kSuccess);
    EXPECT_TRUE(a.equals(b, 1e-5f));
}

TEST(OrbitOrientation, IndexedModelsAtGivenDays)
{
    // Neptune, Io and Titan, with their periodic terms evaluated here.
    struct Case {
        int32_t index;
        double julianDay;
    };
    const Case cases[] = {{HV::kIndexedNeptune, kJ2000},
                          {HV::kIndexedNeptune, 2451548.5},
                          {HV::kIndexedIo, 2451545.5},
                          {HV::kIndexedTitan, 2451535.5}};
    // One model serves all cases, so each setIndex must fully replace the terms of the body before
    // it.
    ZUtils::Ptr<HV::IndexedIAUIAGOrbitOrientation> model(HV::CIndexedIAUIAGOrbitOrientation::kCLSID);
    ASSERT_TRUE(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.julianDay);
        ASSERT_EQ(model->setIndex(c.index), ZUtils::kSuccess);
        ZMath::Quat4f rotation;
        ASSERT_EQ(model->getOrientation(c.julianDay, rotation), ZUtils::kSuccess);
        const double d = static_cast<float>(c.julianDay - kJ2000);
        const double t = d / 36525.0;
        // The periodic arguments are kept in degrees, while sin and cos take radians.
        const auto s = [](double degrees) { return sin(degrees * OrbitTest::kRad); };
        const auto co = [](double degrees) { return cos(degrees * OrbitTest::kRad); };
        double alpha = 0, delta = 0, w = 0;
        if (c.index == HV::kIndexedNeptune) {
            // At J2000.0 n is 357.85 degrees, with sine -0.0375 and cosine 0.9993, which gives
            // alpha 299.334, delta 42.950 and W 253.198.
            const double n = 357.85 + 52.316 * t;
            alpha = 299.36 + 0.7 * s(n);
            delta = 43.46 - 0.51 * co(n);
            w = 253.18 + 536.31287 * d - 0.48 * s(n);
        } else if (c.index == HV::kIndexedIo) {
            const double j3 = 283.9 + 4850.7 * t, j4 = 355.8 + 1191.3 * t;
            alpha = 268.05 - 0.009 * t + 0.094 * s(j3) + 0.024 * s(j4);
            delta = 64.5 + 0.003 * t + 0.04 * co(j3) + 0.011 * co(j4);
            w = 200.39 + 203.48895 * d - 0.085 * s(j3) - 0.022 * s(j4);
        } else {
            // This branch stands for Titan only because the case list holds no fourth body; a new
            // index needs its own branch or it is compared with Titan's terms. Here d = -9.5, so
            // s7 = 29.814 and W = 189.64 - 214.481 - 1.313 = -26.154 degrees.
            const double s7 = 29.8 - 52.1 * t;
            alpha = 36.41 - 0.036 * t + 2.66 * s(s7);
            delta = 83.94 - 0.004 * t - 0.3 * co(s7);
            w = 189.64 + 22.576977 * d - 2.64 * s(s7);
        }
        // W is worked out in double and narrowed once at the end, unlike the linear cases, where
        // the product and the sum are float as well.
        expectAxes(rotation, alpha, delta, static_cast<float>(w));
    }
}

TEST(OrbitOrientation, IndexOutsideTheTableIsRefusedAndLeavesTheOutputAlone)
{
    ZUtils::Ptr<HV::IndexedIAUIAGOrbitOrientation> model(HV::CIndexedIAUIAGOrbitOrientation::kCLSID);
    ASSERT_TRUE(model);
    // A new model has no body chosen until setIndex is called.
    EXPECT_EQ(model->getIndex(), -1);
    for (int32_t index : {-1, 12, 1000}) {
        // The result of setIndex is not checked here; the refusal is required of getOrientation.
        model->setIndex(index);
        // Four nines are no unit quaternion, so a computed rotation cannot be mistaken for the
        // untouched value.
        ZMath::Quat4f rotation(9.0f, 9.0f, 9.0f, 9.0f);
        EXPECT_EQ(model->getOrientation(kJ2000, rotation), ZUtils::kFailure) << index;
        EXPECT_EQ(rotation.x, 9.0f);
        EXPECT_EQ(rotation.w, 9.0f);
    }
}

// The parameter is the class id of the codec that writes and reads the record.
class OrientationRoundTrip : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(OrientationRoundTrip, KeepsTheTransformAndTheTerms)
{
    ZScene::CTransform transform;
    ASSERT_TRUE(transform);
    transform->setPosition(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    // The first five values are exact in binary, but 360.9856235f is not, so a text codec must
    // write enough digits to read back the same float.
    auto model = linearModel(12.5f, -0.25f, 60.125f, 0.5f, 7.75f, 360.9856235f);
    model->setTransform(transform.get());
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(model.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> read = ZIOTest::roundTrip(stored.get(), GetParam());
    ZUtils::Ptr<HV::IAUIAGOrbitOrientation> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    ZMath::Quat4f a, b;
    // This date is 3455.5 days, or 0.0946 centuries, after J2000.0, so the rates contribute as
    // well and a lost one would show. Both models do the same arithmetic on the same terms, hence
    // the exact comparison below.
    model->getOrientation(2455000.5, a);
    copy->getOrientation(2455000.5, b);
    EXPECT_EQ(a.vec().x, b.vec().x);
    EXPECT_EQ(a.vec().y, b.vec().y);
    EXPECT_EQ(a.vec().z, b.vec().z);
    EXPECT_EQ(a.vec().w, b.vec().w);
    ZUtils::Ptr<ZScene::Transform> copiedTransform;
    ASSERT_EQ(copy->getTransform(copiedTransform.put()), ZUtils::kSuccess);
    ASSERT_TRUE(copiedTransform);
    ZMath::Vec3<float> position;
    copiedTransform->getPosition(position);
    // Checking a coordinate shows that the transform's contents were stored, not merely that some
    // transform exists.
    EXPECT_EQ(position.z, 3.0f);

    ZUtils::Ptr<HV::IndexedIAUIAGOrbitOrientation> indexed(HV::CIndexedIAUIAGOrbitOrientation::kCLSID);
    // The unset index -1 must survive storage like a chosen one. Only the index is compared,
    // because getOrientation fails for -1.
    for (int32_t index : {-1, 11}) {
        indexed->setIndex(index);
        ASSERT_EQ(stored.query(indexed.get()), ZUtils::kSuccess);
        ZUtils::Ptr<HV::IndexedIAUIAGOrbitOrientation> indexedCopy;
        // The temporary returned by roundTrip lives until the end of the full expression, so the
        // object is still held while it is queried.
        ASSERT_EQ(indexedCopy.query(ZIOTest::roundTrip(stored.get(), GetParam()).get()), ZUtils::kSuccess);
        EXPECT_EQ(indexedCopy->getIndex(), index);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, OrientationRoundTrip,
                         testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
