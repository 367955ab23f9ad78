// The render helper: the shader profiles found by name (the suffixed ones kept once
// found, the cast ones looked up on every call), the spot projection, the fit of a spot
// light's frustum to the camera's, and the small geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "RenderHelperImpl.h"
#include "render/HVSpotLight.h"
#include "zmath/Quat.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Radians in one degree: 90.0f * kDegree is about 1.5708.
constexpr float kDegree = 0.017453292f;

// Profiles of the names given, in an open memory database.
class ProfileDatabase {
public:
    explicit ProfileDatabase(std::initializer_list<const char*> names)
    {
        mDatabase = ZStoreTest::openMemoryDatabase();
        for (const char* name : names)
            mProfiles[name] = ZStoreTest::createStored<ZRender::ShaderProfile>(mDatabase.get(), name,
                                                                               ZRender::CShaderProfile::kCLSID);
    }

    // The database leaves the manager, as a world closes.
    void disconnect() { ZStore::CDatabaseManager()->disconnect(mDatabase.get()); }

    // Hands out a borrowed pointer, or null for a name that was not given to the constructor.
    ZRender::ShaderProfile* find(const char* name) const
    {
        auto found = mProfiles.find(name);
        return found == mProfiles.end() ? nullptr : found->second.get();
    }

private:
    Ptr<ZStore::Database> mDatabase;
    // These references keep the profiles alive after disconnect, so a test can still compare a
    // profile of a closed database by its address.
    std::map<std::string, Ptr<ZRender::ShaderProfile>> mProfiles;
};

// Calls a getter through its member pointer and keeps the reference it hands out. A profile that
// is not found gives an empty pointer, while the getter is still expected to succeed.
Ptr<ZRender::ShaderProfile> handed(ZUtils::Result (HV::HVRenderHelper::*getter)(ZRender::ShaderProfile**),
                                   HV::HVRenderHelper* helper)
{
    Ptr<ZRender::ShaderProfile> out;
    EXPECT_EQ((helper->*getter)(out.put()), ZUtils::kSuccess);
    return out;
}

TEST(RenderHelperProfiles, WithoutADrawDeviceTheSuffixedProfilesAreTheHlsl4Ones)
{
    // Profiles of the other languages are present as well, so taking the wrong suffix would find a
    // wrong profile and not merely nothing.
    ProfileDatabase database({"halvoran-profile-hlsl4", "halvoran-profile-hlsl5", "halvoran-profile-glsl",
                              "datacreators-profile-hlsl4", "hv-shadowmap-cast-profile",
                              "hv-transparent-shadowmap-cast-profile"});
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    EXPECT_STREQ(HV::RenderHelperImpl::shadingLanguageSuffix(), "-hlsl4");

    struct Case {
        ZUtils::Result (HV::HVRenderHelper::*getter)(ZRender::ShaderProfile**);
        // Null in the row of the data creators' profile, for which the loop then skips the checks
        // of the predicate.
        bool (HV::HVRenderHelper::*is)(ZRender::ShaderProfile*);
        const char* name;
    };
    const Case cases[] = {
        {&HV::HVRenderHelper::getMainProfile, &HV::HVRenderHelper::isMainProfile, "halvoran-profile-hlsl4"},
        {&HV::HVRenderHelper::getDataCreatorsProfile, nullptr, "datacreators-profile-hlsl4"},
        {&HV::HVRenderHelper::getShadowmapCastProfile, &HV::HVRenderHelper::isShadowmapCastProfile,
         "hv-shadowmap-cast-profile"},
        {&HV::HVRenderHelper::getTransparentShadowmapCastProfile,
         &HV::HVRenderHelper::isTransparentShadowmapCastProfile, "hv-transparent-shadowmap-cast-profile"},
    };
    for (const Case& c : cases) {
        ZRender::ShaderProfile* expected = database.find(c.name);
        ASSERT_TRUE(expected) << c.name;
        EXPECT_EQ(handed(c.getter, helper.get()).get(), expected) << c.name;
        // The out argument is optional: a getter called with null still succeeds.
        EXPECT_EQ((helper.get()->*c.getter)(nullptr), ZUtils::kSuccess) << "no out argument: " << c.name;
        if (c.is) {
            EXPECT_TRUE((helper.get()->*c.is)(expected)) << c.name;
            // Null is no match here because the getter above has found a profile. With nothing
            // found the answer is the opposite, as the next test shows.
            EXPECT_FALSE((helper.get()->*c.is)(nullptr)) << c.name;
        }
    }
    // The profile exists in the database, but its language is not that of the current suffix.
    EXPECT_FALSE(helper->isMainProfile(database.find("halvoran-profile-glsl")));
}

TEST(RenderHelperProfiles, AMissingProfileIsHandedOutAsNothing)
{
    // This test opens no database, so there is nothing for the lookup by name to find.
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    ZRender::ShaderProfile* untouched = nullptr;
    EXPECT_EQ(helper->getMainProfile(&untouched), ZUtils::kSuccess);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_TRUE(helper->isMainProfile(nullptr)) << "a null profile equals the empty cache";
    EXPECT_TRUE(helper->isShadowmapCastProfile(nullptr));
}

// A cast profile missing at first is found once a database holding it opens.
TEST(RenderHelperProfiles, TheCastProfilesAreLookedUpOnEveryCall)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    ProfileDatabase first({"halvoran-profile-hlsl4"});
    EXPECT_EQ(handed(&HV::HVRenderHelper::getMainProfile, helper.get()).get(), first.find("halvoran-profile-hlsl4"));
    // The only open database has no cast profile yet. This miss must not be remembered, or the
    // lookup after the second database opens would still come back empty.
    EXPECT_FALSE(handed(&HV::HVRenderHelper::getTransparentShadowmapCastProfile, helper.get()));

    ProfileDatabase later({"hv-transparent-shadowmap-cast-profile"});
    ZRender::ShaderProfile* cast = later.find("hv-transparent-shadowmap-cast-profile");
    EXPECT_EQ(handed(&HV::HVRenderHelper::getTransparentShadowmapCastProfile, helper.get()).get(), cast);
    EXPECT_TRUE(helper->isTransparentShadowmapCastProfile(cast));
}

// The main profile kept from a database that has left is not the main one any more: the
// one of the database opened after it is.
TEST(RenderHelperProfiles, TheMainProfileOfADisconnectedDatabaseIsNotKept)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    ProfileDatabase first({"halvoran-profile-hlsl4"});
    ZRender::ShaderProfile* old = first.find("halvoran-profile-hlsl4");
    // Asking once makes the helper find and keep the profile, which sets up the stale state that
    // the rest of the test is about.
    EXPECT_TRUE(helper->isMainProfile(old));
    // Only the manager drops the database; `first` still holds the profile, so `old` remains a
    // valid pointer that differs from the new one.
    first.disconnect();

    ProfileDatabase second({"halvoran-profile-hlsl4"});
    ZRender::ShaderProfile* current = second.find("halvoran-profile-hlsl4");
    EXPECT_TRUE(helper->isMainProfile(current));
    // Both profiles have the same name, so only the comparison by object tells them apart.
    EXPECT_FALSE(helper->isMainProfile(old));
    EXPECT_EQ(handed(&HV::HVRenderHelper::getMainProfile, helper.get()).get(), current);
}

TEST(RenderHelper, IsTheOneInstanceMadeByClassId)
{
    // Creation by class id gives the shared instance. The other tests use ZUtils::make to get a
    // helper of their own, without profiles kept from an earlier test.
    Ptr<HV::HVRenderHelper> first(HV::kHVRenderHelperClass), second(HV::kHVRenderHelperClass);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
}

// ---- spot projection

ZMath::Vec4f project(const ZMath::Matrix4f& m, float x, float y, float z)
{
    // Points are row vectors multiplied from the left. The result is still homogeneous, so callers
    // divide by w themselves.
    return ZMath::Vec4f(x, y, z, 1.0f) * m;
}

TEST(RenderHelperProjection, MapsTheWindowToTheClipSquareAndDepthFromNearToFar)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    ZMath::Matrix4f m;
    // The window lies on the near plane and is off centre in x: it runs from -1 to 3, so its
    // middle is x = 1.
    const ZMath::Box2f window(-1.0f, -0.5f, 3.0f, 0.5f);
    ASSERT_EQ(helper->computeSpotProjection(m, {1.0f, 1.0f}, {1.0f, 1.0f}, false, 2.0f, 10.0f, window),
              ZUtils::kSuccess);
    struct Case {
        ZMath::Vec3<float> point;
        ZMath::Vec3<float> ndc;
    };
    // The first point is the window's lower corner at the near distance 2. The second is the upper
    // corner (3, 0.5) carried out to the far distance 10, five times as far, which gives (15,
    // 2.5). The third is the middle of the window and lands on the centre of the clip square.
    for (const Case& c :
         {Case{{-1.0f, -0.5f, 2.0f}, {-1.0f, -1.0f, 0.0f}}, Case{{15.0f, 2.5f, 10.0f}, {1.0f, 1.0f, 1.0f}},
          Case{{1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}}}) {
        ZMath::Vec4f p = project(m, c.point.x, c.point.y, c.point.z);
        EXPECT_NEAR(p.x / p.w, c.ndc.x, 1e-5f);
        EXPECT_NEAR(p.y / p.w, c.ndc.y, 1e-5f);
        EXPECT_NEAR(p.z / p.w, c.ndc.z, 1e-5f);
    }
}

TEST(RenderHelperProjection, SquaresTheTexelsOnRequestAndTakesAFarOfZeroAsInfinite)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    const ZMath::Box2f window(-1.0f, -1.0f, 1.0f, 1.0f);
    ZMath::Matrix4f plain, same, wide, infinite;
    helper->computeSpotProjection(plain, {1.0f, 1.0f}, {1.0f, 1.0f}, false, 1.0f, 10.0f, window);
    helper->computeSpotProjection(same, {1.0f, 1.0f}, {1.0f, 1.0f}, true, 1.0f, 10.0f, window);
    // A first pair of 2 to 1 against a square second pair: the x scale stays as it was and the y
    // scale doubles, so half the height is covered.
    helper->computeSpotProjection(wide, {2.0f, 1.0f}, {1.0f, 1.0f}, true, 1.0f, 10.0f, window);
    // With equal proportions the flag changes nothing, down to the last bit.
    EXPECT_TRUE(same == plain);
    EXPECT_FLOAT_EQ(wide[0].x, plain[0].x);
    EXPECT_FLOAT_EQ(wide[1].y, 2.0f * plain[1].y);

    // The far distance of 0 stands for no far plane, so depth approaches 1 without reaching it.
    helper->computeSpotProjection(infinite, {1.0f, 1.0f}, {1.0f, 1.0f}, false, 1.0f, 0.0f, window);
    ZMath::Vec4f nearPoint = project(infinite, 0.0f, 0.0f, 1.0f);
    // Depth with an infinite far plane is 1 - near / z, here 1 - 1 / 1000000 = 0.999999: within
    // the tolerance of 1, and a float can still tell it from 1.
    ZMath::Vec4f farPoint = project(infinite, 0.0f, 0.0f, 1e6f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-6f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
    EXPECT_LT(farPoint.z / farPoint.w, 1.0f);
}

// ---- fitting a spot light's frustum

struct SpotFitTest : ::testing::Test {
    Ptr<HV::HVSpotLight> light = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    Ptr<HV::RenderHelperImpl> helper = ZUtils::make<HV::RenderHelperImpl>();
    // The sevens are marks that no expected result equals, so a test can tell a written output
    // from an untouched one.
    ZMath::Box2f window{7.0f, 7.0f, 7.0f, 7.0f};
    float nearDistance = 7.0f, farDistance = 7.0f;

    // A camera at `position` looking along +z.
    static ZMath::Matrix4f viewFrom(const ZMath::Vec3<float>& position)
    {
        // The view matrix is the inverse of the camera's placement: with the camera at z = -5 the
        // world origin, where the light stands, comes to lie 5 in front of it.
        ZMath::Matrix4f world = ZMath::Matrix4f::identity;
        world.setPosition(position);
        ZMath::Matrix4f view;
        view.invertGeneral(world);
        return view;
    }
    // Runs the fit with a camera range of 0.5 to 1000 and leaves the results in the fixture's
    // members, which keep their old values if the fit writes nothing.
    ZUtils::Result fit(const ZMath::Matrix4f& view, const ZMath::Box2f& cameraWindow, bool fitDepth,
                       bool useSet1 = false)
    {
        return helper->fitSpotFrustum(window, nearDistance, farDistance, light.get(), view, 0.5f, 1000.0f, cameraWindow,
                                      fitDepth, useSet1);
    }
    // The sign the light's frame gives world x (its first row's x).
    static float lightSideSign()
    {
        // Builds a frame looking along +z with +y up. Whether its side axis points to world +x or
        // -x depends on the matrix convention, so the sign is read from the matrix and not
        // assumed.
        ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
        frame.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
        return frame[0].x;
    }
};

TEST_F(SpotFitTest, ALightWhollyInViewKeepsItsWholeCone)
{
    // Half of the light's default 15 degree cone, measured on its near plane at 0.5: tan(7.5
    // degrees) * 0.5 is about 0.0658.
    const float r = std::tan(7.5f * kDegree) * 0.5f;
    // Depth fitting has nothing to cut here. The cone spans z = 0.5 to 10, which is 5.5 to 15 in
    // front of the camera and well inside its range, so both rounds expect the same numbers.
    for (bool fitDepth : {false, true}) {
        ASSERT_EQ(fit(viewFrom({0.0f, 0.0f, -5.0f}), ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f), fitDepth),
                  ZUtils::kSuccess);
        EXPECT_NEAR(window.min.x, -r, 1e-4f) << fitDepth;
        EXPECT_NEAR(window.min.y, -r, 1e-4f) << fitDepth;
        EXPECT_NEAR(window.max.x, r, 1e-4f) << fitDepth;
        EXPECT_NEAR(window.max.y, r, 1e-4f) << fitDepth;
        EXPECT_NEAR(nearDistance, 0.5f, 1e-4f) << fitDepth;
        EXPECT_NEAR(farDistance, 10.0f, 1e-4f) << fitDepth;
    }
}

TEST_F(SpotFitTest, SetOneGivesTheTransparentCone)
{
    // Index 1 gets a cone, near clip and range that differ from the defaults, so a fit that read
    // the other set would give different numbers.
    light->setConeMaxAngle(1, 40.0f * kDegree);
    light->setConeFrontClip(1, 1.0f);
    light->setConeRange(1, 4.0f);
    ASSERT_EQ(fit(viewFrom({0.0f, 0.0f, -5.0f}), ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f), true, true), ZUtils::kSuccess);
    // The half angle is 20 degrees and the near clip 1, so the window's half size is the tangent
    // itself, about 0.364.
    const float r = std::tan(20.0f * kDegree);
    EXPECT_NEAR(window.max.x, r, 1e-4f);
    EXPECT_NEAR(window.min.y, -r, 1e-4f);
    EXPECT_NEAR(nearDistance, 1.0f, 1e-4f);
    EXPECT_NEAR(farDistance, 4.0f, 1e-4f);
}

// The camera's left side is the plane x = 0: only the half x >= 0 of the cone is seen.
TEST_F(SpotFitTest, ACameraSeeingHalfTheConeHalvesTheWindow)
{
    light->setMaxAngle(40.0f * kDegree);
    // Only the angle changes and the near clip stays 0.5, which gives tan(20 degrees) * 0.5, about
    // 0.182.
    const float r = std::tan(20.0f * kDegree) * 0.5f;
    ASSERT_EQ(fit(viewFrom({0.0f, 0.0f, -1.0f}), ZMath::Box2f(0.0f, -2.0f, 2.0f, 2.0f), false), ZUtils::kSuccess);
    const float sign = lightSideSign();
    // With a positive sign the seen half is 0 to r in the light's window. With a negative one it
    // is mirrored to -r to 0, so the ends are swapped and negated before the comparison.
    EXPECT_NEAR(sign > 0 ? window.min.x : -window.max.x, 0.0f, 1e-4f);
    EXPECT_NEAR(sign > 0 ? window.max.x : -window.min.x, r, 1e-4f);
    EXPECT_NEAR(window.min.y, -r, 1e-4f);
    EXPECT_NEAR(window.max.y, r, 1e-4f);

    // Halving the cone does not shorten it: the cone's axis lies on the camera's left plane, so
    // the visible half still reaches from the near clip to the full range.
    ASSERT_EQ(fit(viewFrom({0.0f, 0.0f, -1.0f}), ZMath::Box2f(0.0f, -2.0f, 2.0f, 2.0f), true), ZUtils::kSuccess);
    EXPECT_NEAR(nearDistance, 0.5f, 1e-4f);
    EXPECT_NEAR(farDistance, 10.0f, 1e-4f);
}

TEST_F(SpotFitTest, ALightOutsideTheViewFailsAndWritesNothing)
{
    // The camera looks along +z from far before the light, which points the same way:
    // a camera at z = 20 sees nothing of a cone that ends at z = 10.
    EXPECT_EQ(fit(viewFrom({0.0f, 0.0f, 20.0f}), ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f), true), ZUtils::kFailure);
    // The sevens set by the fixture are still there: the outputs are written only when the fit
    // succeeds.
    EXPECT_EQ(window.min.x, 7.0f);
    EXPECT_EQ(window.max.y, 7.0f);
    EXPECT_EQ(nearDistance, 7.0f);
    EXPECT_EQ(farDistance, 7.0f);
}

// ---- geometry helpers

TEST(RenderHelperGeometry, TransformsABoxByItsCorners)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    // A quarter turn about z swaps the box's extents: 2 by 1 becomes 1 by 2, while z keeps 0 to 3.
    m.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), 90.0f * kDegree);
    m.setPosition(ZMath::Vec3<float>(10.0f, 0.0f, 0.0f));
    ZMath::Box3f out;
    ASSERT_EQ(helper->transformBox(ZMath::Box3f(0.0f, 0.0f, 0.0f, 2.0f, 1.0f, 3.0f), m, out), ZUtils::kSuccess);
    // Either sense of rotation is accepted. One takes (x, y) to (-y, x), so x covers -1 to 0 and,
    // moved by 10, 9 to 10. The other takes it to (y, -x), which gives x from 10 to 11 and y from
    // -2 to 0.
    EXPECT_TRUE(ZMath::equals(out, ZMath::Box3f(9.0f, 0.0f, 0.0f, 10.0f, 2.0f, 3.0f), 1e-5f) ||
                ZMath::equals(out, ZMath::Box3f(10.0f, -2.0f, 0.0f, 11.0f, 0.0f, 3.0f), 1e-5f));
    EXPECT_FLOAT_EQ(out.width(), 1.0f);
    EXPECT_FLOAT_EQ(out.height(), 2.0f);
}

TEST(RenderHelperGeometry, TheClipVolumeIncludesItsBorder)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    // With the identity matrix and w = 1 the points are already clip coordinates, so the limits
    // show directly: x and y from -1 to 1, z from 0 to 1.
    const ZMath::Matrix4f& m = ZMath::Matrix4f::identity;
    struct Case {
        ZMath::Vec4f point;
        bool inside;
    };
    // Each rejected point leaves through a single side, by 0.001, so a failure names the
    // comparison that is off. The second point touches three sides at once and still counts as
    // inside.
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f, 1.0f}, true}, Case{{1.0f, -1.0f, 1.0f, 1.0f}, true},
                          Case{{0.0f, 0.0f, -0.001f, 1.0f}, false}, Case{{1.001f, 0.0f, 0.5f, 1.0f}, false},
                          Case{{0.0f, 0.0f, 1.001f, 1.0f}, false}, Case{{0.0f, -1.001f, 0.5f, 1.0f}, false}})
        EXPECT_EQ(helper->isInsideClipVolume(c.point, m), c.inside)
            << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(RenderHelperGeometry, ClipsARayToThePositiveSidesOfThePlanes)
{
    auto helper = ZUtils::make<HV::RenderHelperImpl>();
    const ZMath::Rayf ray(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), ZMath::Vec3<float>(10.0f, 0.0f, 0.0f));
    ZMath::Rayf out;
    // Keeps y >= 5, while the ray runs along y = 0: all of it is on the negative side. The call
    // then answers false and gives the ray back unclipped.
    const ZMath::Planef apart(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), ZMath::Vec3<float>(0.0f, 5.0f, 0.0f));
    EXPECT_FALSE(helper->clipRay(ray, &apart, 1, out));
    EXPECT_EQ(out.start(), ray.start());
    EXPECT_EQ(out.end(), ray.end());

    // Keep x <= 8 and x >= 3: normals (-1, 0, 0) through 8 and (1, 0, 0) through 3.
    const ZMath::Planef planes[] = {
        ZMath::Planef(ZMath::Vec3<float>(-1.0f, 0.0f, 0.0f), ZMath::Vec3<float>(8.0f, 0.0f, 0.0f)),
        ZMath::Planef(ZMath::Vec3<float>(1.0f, 0.0f, 0.0f), ZMath::Vec3<float>(3.0f, 0.0f, 0.0f))};
    // The ray runs from x = 0 to 10. The first plane pulls its end back to 8 and the second moves
    // its start up to 3, so both ends are cut in one call.
    EXPECT_TRUE(helper->clipRay(ray, planes, 2, out));
    EXPECT_NEAR(out.start().x, 3.0f, 1e-5f);
    EXPECT_NEAR(out.end().x, 8.0f, 1e-5f);
}

} // namespace
