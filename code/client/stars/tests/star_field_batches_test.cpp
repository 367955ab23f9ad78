// The star catalogue and the star field's twelve batches: where each catalogue star
// goes (group by parallax, cone by direction), its colour and brightness, and the
// stored forms of both.
#include <gtest/gtest.h>

#include <math.h>

#include "SkyPlacement.h"
#include "SphereGeometry.h"
#include "StarFieldImpl.h"
#include "SyntheticCatalogue.h"
#include "misc/AppServices.h"
#include "zdraw/DrawTypes.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscenetest/NullDevice.h"
#include "ztest/ClassTable.h"

namespace {

using ZUtils::Ptr;

TEST(StarField, ClassesAreInstalled)
{
    ZTest::expectInstalled({"HV::CStar", HV::CStar::kCLSID, "Star", ZTest::Aggregatable}, "stars");
    ZTest::expectInstalled({"HV::CStarFieldData", HV::CStarFieldData::kCLSID, "StarFieldData", ZTest::Aggregatable},
                           "stars");
    ZTest::expectInstalled({"HV::CStarField", HV::CStarField::kCLSID, "Star Field", ZTest::Aggregatable}, "stars");
}

// The ecliptic direction of (RA, dec) in double precision: the reference the single
// precision placement is checked against.
ZMath::Vec3<double> eclipticDirection(double ra, double dec)
{
    const double toRadians = M_PI / 180.0;
    double a = ra * toRadians;
    double d = dec * toRadians;
    // The tilt of the ecliptic against the equator.
    double e = 23.439281 * toRadians;
    double longitude = atan2(sin(a) * cos(e) + tan(d) * sin(e), cos(a));
    double latitude = asin(sin(d) * cos(e) - cos(d) * sin(e) * sin(a));
    // y is the axis of ecliptic latitude, so a star at latitude 90 degrees points along +y, the
    // axis of cone 2.
    return {cos(latitude) * cos(longitude), sin(latitude), cos(latitude) * sin(longitude)};
}

TEST(StarPlacement, PlacesAStarInTheEclipticFrame)
{
    // Sirius: ecliptic latitude -39.6 degrees, longitude 104.1 degrees.
    HV::PlacedStar sirius = HV::placeStar(101.28716f, -16.71612f, -1.46f, 0.009f, 379.21f, 1.0f);
    float distance = HV::parallaxDistance(379.21f);
    // Distance falls as parallax grows; the tolerance of 1e13 is about one part in 8000.
    EXPECT_NEAR(distance, 8.137e16f, 1e13f);
    ZMath::Vec3<double> expected = eclipticDirection(101.28716, -16.71612);
    EXPECT_NEAR(sirius.position.y / distance, expected.y, 1e-5);
    EXPECT_NEAR(sirius.position.x / distance, expected.x, 1e-5);
    // Only the size of z is compared here, not its sign.
    EXPECT_NEAR(fabs(sirius.position.z / distance), fabs(expected.z), 1e-5);
    EXPECT_TRUE(sirius.inverse);
    // In the inverse group the brightness carries the squared distance: 10^0.584 is about 3.84,
    // times (8.137e16)^2 gives about 2.5e34. At that size only a relative tolerance makes sense.
    // The factor passed to placeStar is 1, so it leaves the product alone.
    EXPECT_NEAR(sirius.brightness, powf(10.0f, 0.4f * 1.46f) * distance * distance, 1e-4f * sirius.brightness);
    // An index of 0.009 gets the same colour as 0.0 in the row test below, with full alpha on top.
    EXPECT_EQ(sirius.colour.value(), 0xFFD3DDFFu);
}

TEST(StarPlacement, SplitsTheGroupsAtTheNearParallax)
{
    struct Case {
        float plx;
        bool inverse;
    };
    // The limit itself still belongs to the infinite group: 0.005 is not inverse, 0.0051 is. Zero
    // and negative parallaxes, which give no usable distance, go to the infinite group too.
    const Case cases[] = {{0.0f, false},   {-3.0f, false},  {0.004f, false},
                          {0.005f, false}, {0.0051f, true}, {10.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plx);
        HV::PlacedStar star = HV::placeStar(30.0f, 10.0f, 2.0f, 0.5f, c.plx, 7e-5f);
        EXPECT_EQ(star.inverse, c.inverse);
        EXPECT_LT(star.cone, HV::kConeCount);
        // A parallax of 0 must not let a division by zero reach the position.
        EXPECT_TRUE(isfinite(star.position.x) && isfinite(star.position.y) && isfinite(star.position.z));
        if (!c.inverse) {
            // A star of the infinite group keeps its bare flux, 10^(-0.4 * 2), about 0.158:
            // neither the distance nor the 7e-5 factor enters.
            EXPECT_FLOAT_EQ(star.brightness, powf(10.0f, -0.8f));
        }
    }
}

TEST(StarPlacement, ChoosesTheNearestAxisAndTheFirstOnATie)
{
    struct Case {
        ZMath::Vec3<float> direction;
        uint32_t cone;
    };
    // The cones are numbered +x, -x, +y, -y, +z, -z, and directions need not have unit length. On
    // a tie the lower number wins: (0, -1, -1) lies equally near -y and -z and gets 3, not 5. The
    // 1e21 case has squares beyond the range of float and must still find +z. A zero vector has no
    // direction, which kConeCount, one past the last cone, reports.
    const Case cases[] = {
        {{1.0f, 0.1f, 0.0f}, 0},
        {{-1.0f, 0.2f, 0.3f}, 1},
        {{0.1f, 2.0f, 0.0f}, 2},
        {{0.0f, -1.0f, 0.5f}, 3},
        {{0.3f, 0.0f, 1.0f}, 4},
        {{0.0f, 0.2f, -1.0f}, 5},
        {{1.0f, 1.0f, 0.0f}, 0},
        {{0.0f, -1.0f, -1.0f}, 3},
        // The diagonals lie on the edge of three cones: rounding must not leave them out.
        {{-1.0f, -1.0f, -1.0f}, 1},
        {{1.0f, 1.0f, 1.0f}, 0},
        {{-1.0f, 1.0f, -1.0f}, 1},
        {{1e21f, 0.0f, 2e21f}, 4},
        {{0.0f, 0.0f, 0.0f}, HV::kConeCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.y << " " << c.direction.z);
        EXPECT_EQ(HV::coneOf(c.direction), c.cone);
    }
}

TEST(StarPlacement, PicksTheBVColourRow)
{
    struct Case {
        float bv;
        uint32_t row;
        uint32_t colour;
    };
    // Values outside the table are clamped: -3.0 shares row 0 with -0.4, and 9.0 shares row 47
    // with 2.0.
    const Case cases[] = {{-3.0f, 0, 0x9BB2FF}, {-0.4f, 0, 0x9BB2FF}, {0.0f, 8, 0xD3DDFF},
                          {1.9f, 45, 0xFFA94B}, {2.0f, 47, 0xFF7B00}, {9.0f, 47, 0xFF7B00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bv);
        EXPECT_EQ(HV::bvColourRow(c.bv), c.row);
        EXPECT_EQ(HV::bvColour(c.bv).value(), 0xFF000000u | c.colour);
    }
}

// A second way to the cone number, in double precision, to check coneOf against. The strict
// comparison keeps the first axis on a tie, as coneOf does. Starting at -2 lets the first axis
// always win its comparison, since the dot product of two unit vectors is not below -1.
uint32_t nearestAxis(const ZMath::Vec3<double>& direction)
{
    uint32_t best = 0;
    double bestDot = -2.0;
    for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
        const ZMath::Vec4f& axis = HV::coneAxis(cone);
        double dot = axis.x * direction.x + axis.y * direction.y + axis.z * direction.z;
        if (dot > bestDot) {
            best = cone;
            bestDot = dot;
        }
    }
    return best;
}

// Every catalogue star lands in exactly one batch: the group of its parallax and the
// cone of the axis nearest its direction (parallax 0 included), with its colour and
// brightness.
TEST(StarField, SplitsASyntheticCatalogueIntoTwelveBatches)
{
    const uint32_t kStars = 3000;
    HV::CStarFieldData catalogue = StarsTest::makeCatalogue(kStars);
    HV::CStarField field;
    ASSERT_EQ(field->setStarFieldData(catalogue.get()), ZUtils::kSuccess);
    // The interface does not expose the batches, so the test reaches for the implementation behind
    // it.
    auto* impl = static_cast<HV::StarFieldImpl*>(field.get());

    // The expected batch of each record, counted per batch.
    size_t expected[2][HV::kConeCount] = {};
    for (uint32_t list = 0; list < catalogue->getListCount(); ++list) {
        for (uint32_t i = 0; i < catalogue->getStarCount(list); ++i) {
            const char* name;
            float ra, dec, mag, bv, plx;
            ASSERT_EQ(catalogue->getStar(list, i, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
            // The comparison yields index 0 for the infinite group and 1 for the inverse one,
            // matching the loop over the batches below.
            ++expected[plx > 0.005f][nearestAxis(eclipticDirection(ra, dec))];
        }
    }
    size_t total = 0;
    for (int inverse = 0; inverse < 2; ++inverse) {
        for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
            SCOPED_TRACE(testing::Message() << "inverse " << inverse << " cone " << cone);
            const HV::StarBatch& batch = impl->batch(inverse, cone);
            EXPECT_EQ(batch.count, expected[inverse][cone]);
            // These sizes are asserted, not just expected, because the loop below indexes all
            // three arrays up to the count.
            ASSERT_EQ(batch.positions.size(), batch.count);
            ASSERT_EQ(batch.colours.size(), batch.count);
            ASSERT_EQ(batch.brightness.size(), batch.count);
            // This is acos(1/sqrt(3)), about 54.7 degrees: the angle between an axis and the
            // diagonal of its octant. With it the six cones just meet at the eight diagonals and
            // leave no gap; a smaller angle would leave holes in the sky there.
            EXPECT_FLOAT_EQ(batch.coneAngle, 0.9553166f);
            const ZMath::Vec4f& axis = HV::coneAxis(cone);
            EXPECT_EQ(batch.axis.x, axis.x);
            EXPECT_EQ(batch.axis.y, axis.y);
            EXPECT_EQ(batch.axis.z, axis.z);
            for (size_t i = 0; i < batch.count; ++i) {
                const ZMath::Vec3<float>& p = batch.positions[i];
                // Summed in double because the coordinates reach about 6e21, whose square does not
                // fit in a float.
                double length = sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
                ASSERT_TRUE(isfinite(length));
                double dot = (axis.x * p.x + axis.y * p.y + axis.z * p.z) / length;
                EXPECT_GE(dot, cos(0.9553166) - 1e-6);
                EXPECT_GT(batch.brightness[i], 0.0f);
                EXPECT_EQ(batch.colours[i].alpha(), 255u);
                // The inverse batches hold stars nearer than a parallax of 0.005 puts them.
                if (inverse) {
                    EXPECT_LT(length, double(HV::parallaxDistance(0.005f)) * 1.0001);
                } else {
                    // The slack covers float rounding on the boundary itself, where a fifth of the
                    // synthetic stars sit with a parallax of exactly 0.005.
                    EXPECT_GE(length, double(HV::parallaxDistance(0.005f)) * 0.9999);
                }
            }
            total += batch.count;
        }
    }
    // Together with the counts per batch, this shows that no star was dropped or placed twice.
    EXPECT_EQ(total, kStars);
}

// A second catalogue replaces only the batches that receive stars from it; the others keep their
// earlier content.
TEST(StarField, LeavesAnEmptyConeAsItWasAndBuildsTheOthers)
{
    HV::CStarField field;
    ASSERT_EQ(field->setStarFieldData(StarsTest::makeCatalogue(600).get()), ZUtils::kSuccess);
    HV::CStarFieldData oneStar;
    oneStar->setListCount(1);
    // This direction has a y of about 0.84, well above its x and z, so it falls in cone 2, and a
    // parallax of 10 puts it in the inverse group.
    oneStar->addStar(0, "pole", 0.0f, 66.560719f, 1.0f, 0.0f, 10.0f); // the ecliptic's north pole
    ASSERT_EQ(field->setStarFieldData(oneStar.get()), ZUtils::kSuccess);
    auto* impl = static_cast<HV::StarFieldImpl*>(field.get());
    EXPECT_EQ(impl->batch(true, 2).count, 1u);
    // The other cones kept what the first catalogue gave them.
    EXPECT_GT(impl->batch(true, 0).count, 1u);
    // The same cone of the infinite group counts as a batch of its own and is kept as well.
    EXPECT_GT(impl->batch(false, 2).count, 1u);
    EXPECT_EQ(field->setStarFieldData(nullptr), ZUtils::kFailure);
}

TEST(StarFieldData, GivesItsRecordsAndRefusesOnesPastTheEnd)
{
    HV::CStarFieldData catalogue;
    catalogue->setListCount(2);
    catalogue->addStar(1, "Vega", 279.23f, 38.78f, 0.03f, 0.0f, 130.23f);
    EXPECT_EQ(catalogue->getStarCount(0), 0u);
    EXPECT_EQ(catalogue->getStarCount(1), 1u);
    const char* name = nullptr;
    float ra = -1.0f, dec, mag, bv, plx;
    ASSERT_EQ(catalogue->getStar(1, 0, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
    EXPECT_STREQ(name, "Vega");
    EXPECT_EQ(ra, 279.23f);
    EXPECT_EQ(plx, 130.23f);
    // A marker no catalogue call here would produce, to show that a refused read leaves its output
    // alone.
    float untouched = -7.0f;
    EXPECT_EQ(catalogue->getStar(1, 1, &name, &untouched, &dec, &mag, &bv, &plx), ZUtils::kFailure);
    EXPECT_EQ(untouched, -7.0f);
}

// The parameter is the class ID of the codec, so each test below runs once for the binary form and
// once for XML.
class StoredForms : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(StoredForms, CatalogueKeepsItsListsAndRecords)
{
    HV::CStarFieldData catalogue = StarsTest::makeCatalogue(40, 3);
    catalogue->addStar(2, "", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f); // a record without a name
    Ptr<ZIO::Persistent> stored;
    stored.query(catalogue.get());
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), GetParam());
    ASSERT_TRUE(copy);
    Ptr<HV::StarFieldData> read;
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    ASSERT_EQ(read->getListCount(), 3u);
    for (uint32_t list = 0; list < 3; ++list) {
        ASSERT_EQ(read->getStarCount(list), catalogue->getStarCount(list));
        for (uint32_t i = 0; i < read->getStarCount(list); ++i) {
            const char *name, *expectedName;
            float v[5], e[5];
            read->getStar(list, i, &name, &v[0], &v[1], &v[2], &v[3], &v[4]);
            catalogue->getStar(list, i, &expectedName, &e[0], &e[1], &e[2], &e[3], &e[4]);
            EXPECT_STREQ(name, expectedName);
            // Exact equality is intended: the XML form must write enough digits for each float to
            // come back bit for bit.
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(v[k], e[k]);
        }
    }
    float minimum, maximum;
    read->getMagnitudeRange(&minimum, &maximum);
    EXPECT_EQ(minimum, -1.5f);
    EXPECT_EQ(maximum, 9.0f);
}

TEST_P(StoredForms, StarFieldKeepsItsBatchesNotTheCatalogue)
{
    HV::CStarField field;
    ASSERT_EQ(field->setStarFieldData(StarsTest::makeCatalogue(500).get()), ZUtils::kSuccess);
    // Both values differ from the defaults of 20 and 100, so a field that failed to store them
    // would be noticed.
    field->setStarBrightness(12.0f);
    field->setMaxLuminance(55.0f);
    Ptr<ZIO::Persistent> stored;
    stored.query(field.get());
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), GetParam());
    ASSERT_TRUE(copy);
    Ptr<HV::StarField> read;
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(read->getStarBrightness(), 12.0f);
    EXPECT_EQ(read->getMaxLuminance(), 55.0f);
    auto* original = static_cast<HV::StarFieldImpl*>(field.get());
    auto* back = static_cast<HV::StarFieldImpl*>(read.get());
    for (int inverse = 0; inverse < 2; ++inverse) {
        for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
            const HV::StarBatch& a = original->batch(inverse, cone);
            const HV::StarBatch& b = back->batch(inverse, cone);
            // Stops here on a mismatch, since the loop below reads both batches up to the count of
            // the first.
            ASSERT_EQ(b.count, a.count);
            ASSERT_EQ(b.positions.size(), a.positions.size());
            EXPECT_EQ(b.coneAngle, a.coneAngle);
            EXPECT_EQ(b.axis.x, a.axis.x);
            for (size_t i = 0; i < a.count; ++i) {
                EXPECT_EQ(b.positions[i].x, a.positions[i].x);
                EXPECT_EQ(b.colours[i].value(), a.colours[i].value());
                EXPECT_EQ(b.brightness[i], a.brightness[i]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, StoredForms, testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

// The device models: one static point model per batch with a vertex per star, built
// once; the far stars' one-point sprites; the shared sphere.
TEST(StarFieldModels, BuildsAPointModelPerBatchAndASpritePerFarStar)
{
    ZSceneTest::NullDevice device;
    ASSERT_TRUE(device);
    HV::CStarField field;
    ASSERT_EQ(field->setStarFieldData(StarsTest::makeCatalogue(900).get()), ZUtils::kSuccess);
    HV::CStar star;
    star->setParallax(0.004f); // a star node at most this near still gets its sprite
    field->addStar(star.get());
    auto* impl = static_cast<HV::StarFieldImpl*>(field.get());
    ASSERT_TRUE(impl->buildDeviceModels(device.get()));
    for (int inverse = 0; inverse < 2; ++inverse) {
        for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
            const HV::StarBatch& batch = impl->batch(inverse, cone);
            ASSERT_TRUE(batch.model);
            EXPECT_EQ(batch.model->getPrimitiveType(), ZDraw::kPrimitivePoints);
            EXPECT_FALSE(batch.model->isIndexed());
            // The model is not indexed, yet its index count is the number of points drawn, one per
            // star.
            EXPECT_EQ(batch.model->getIndexCount(), batch.count);
        }
    }
    EXPECT_TRUE(impl->hasSprite(star.get()));
    // Kept as a bare pointer only to compare identities: the second build must leave the same
    // model in place.
    ZDraw::Model* first = impl->batch(false, 0).model.get();
    ASSERT_TRUE(impl->buildDeviceModels(device.get()));
    EXPECT_EQ(impl->batch(false, 0).model.get(), first) << "built once";

    Ptr<ZDraw::Model> sphere;
    ASSERT_EQ(field->getSphereModel(device.get(), sphere.put()), ZUtils::kSuccess);
    EXPECT_EQ(sphere->getPrimitiveType(), ZDraw::kPrimitiveTriangles);
    EXPECT_EQ(sphere->getIndexCount(), 29400u);
    Ptr<ZDraw::Model> again;
    // A second request must hand out the same sphere, not another copy.
    field->getSphereModel(device.get(), again.put());
    EXPECT_EQ(again.get(), sphere.get());
}

// An empty cone has no model to draw and keeps the others from nothing: a field
// without stars is built (again and again would flood the log), its batches empty.
TEST(StarFieldModels, AFieldWithAnEmptyBatchBuildsNoModels)
{
    ZSceneTest::NullDevice device;
    HV::CStarField field;
    // No catalogue is set, so all twelve batches are empty. Building must still report success
    // while leaving every model null; callers therefore have to check for a null model even after
    // a successful build.
    auto* impl = static_cast<HV::StarFieldImpl*>(field.get());
    EXPECT_TRUE(impl->buildDeviceModels(device.get()));
    for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
        EXPECT_FALSE(impl->batch(false, cone).model) << cone;
        EXPECT_FALSE(impl->batch(true, cone).model) << cone;
    }
}

TEST(SphereGeometry, HasTheRingsAndCapsOfFiftyDivisions)
{
    // Fifty divisions give 49 rings of 100 vertices plus two poles, 4902 in all. The 48 bands
    // between the rings hold 200 triangles each and the two caps 100 each: 9800 triangles, or
    // 29400 indices.
    HV::SphereGeometry sphere = HV::makeSphere(50);
    EXPECT_EQ(sphere.vertices.size(), 4902u);
    ASSERT_EQ(sphere.indices.size(), 29400u);
    for (uint16_t index : sphere.indices)
        ASSERT_LT(index, 4902u);
    for (const ZMath::Vec3<float>& v : sphere.vertices)
        EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0f, 1e-5f);
    // The top cap's first triangle and the bottom cap's last.
    EXPECT_EQ(sphere.indices[sphere.indices.size() - 600], 0u);
    // The caps come last, 300 indices each, so the top one starts 600 from the end. Vertices 4900
    // and 4901, behind the rings, are the top and bottom poles.
    EXPECT_EQ(sphere.indices[sphere.indices.size() - 599], 4900u);
    EXPECT_EQ(sphere.indices.back(), 4901u);
}

TEST(StarFieldLevel, TakesTheRegistryLevelOrWritesTwoBack)
{
    Ptr<HV::HVRegistryConfig> registry(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(registry);
    struct Case {
        int32_t stored;
        int32_t level;
        int32_t written;
    };
    // 0, 2 and 4 are taken as they are; 3 and -1 are refused, and the 2 used in their place must
    // also end up in the registry.
    const Case cases[] = {{4, 4, 4}, {0, 0, 0}, {2, 2, 2}, {3, 2, 2}, {-1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        registry->setInt(HV::kStarBatchesValue, c.stored, HV::kAppSection);
        // A new field for each case, so that no level carries over from the one before.
        HV::CStarField field;
        Ptr<ZIO::Persistent> stored;
        stored.query(field.get());
        // Called directly because nothing is loaded from storage here; this is the step that reads
        // the registry.
        stored->onLoaded();
        EXPECT_EQ(field->getBatchLevel(), c.level);
        // Differs from every expected value, so a read that leaves it untouched cannot pass.
        int32_t written = -7;
        ASSERT_TRUE(registry->getInt(HV::kStarBatchesValue, &written, HV::kAppSection));
        EXPECT_EQ(written, c.written);
    }
}

} // namespace
