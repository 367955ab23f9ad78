// Light-matrix providers: nothing before a light is current, the whole cone for the
// simple provider during a shadow replay, the camera frustum kept on request, the
// matrices reaching the device once the root shader profile declares them, and a state
// block that reads them (as a shadow-map cast pass does) getting them fitted to the
// current light, and a frustum set to draw with kept apart from the stored fields.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/Light.h"
#include "zrender/LightMatrixProvider.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderHelper.h"
#include "zrender/RenderPhases.h"
#include "zrender/ShaderProfile.h"
#include "zrender/StateBlock.h"
#include "zrendertest/NullContextTest.h"
#include "zrendertest/ShadowPhaseRenderable.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// Applies the provider in its light's shadow phase, or the state block when it has one.
class Caster final : public ZRenderTest::ShadowPhaseRenderable {
public:
    ZRender::LightMatrixProvider* provider = nullptr;
    ZRender::StateBlock* block = nullptr;
    ZUtils::Result applied = ZUtils::kFailure;

private:
    void inShadowPhase(ZRender::RenderContext* context) override
    {
        applied = block ? block->apply(context) : provider->applyStates(context);
    }
};

// A shadow-casting spot light 5 above the origin, pointing down with a right-angled
// cone from 1 to 20.
Ptr<ZRender::SpotLight> overheadSpot()
{
    auto spot = ZTest::create<ZRender::SpotLight>(ZRender::CSpotLight::kCLSID);
    spot->setShadows(1);
    spot->setMaxAngle(1.5707964f);
    spot->setFrontClip(1.0f);
    spot->setRange(20.0f);
    spot->setPosition(0, 5, 0);
    spot->setDirection(0, -1, 0);
    return spot;
}

// The providers drawn through a render context on the null device.
struct LightMatrix : ZRenderTest::NullContextTest {};

TEST_F(LightMatrix, SimpleProviderUsesTheWholeConeOfTheReplayedLight)
{
    auto provider = ZTest::create<ZRender::LightMatrixProvider>(ZRender::CSimpleLightMatrixProvider::kCLSID);
    ASSERT_TRUE(provider);
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
    ZUtils::CSymbolManager symbols;
    uint32_t clip = symbols->intern("camClip");
    Ptr<ZShell::Attribute> attribute;
    EXPECT_EQ(attributes->getAttribute(clip, 0, attribute.put()), ZShell::kNoSuchAttribute);
    float n = 0, f = 0, window[4] = {};
    EXPECT_EQ(provider->getFrustum(n, f, window), ZUtils::kFailure);

    // No current light: nothing happens.
    EXPECT_EQ(provider->applyStates(context.get()), ZUtils::kSuccess);

    auto spot = overheadSpot();
    auto caster = ZUtils::make<Caster>();
    caster->light = spot.get();
    caster->provider = provider.get();
    ASSERT_EQ(context->render(caster.get()), ZUtils::kSuccess);
    EXPECT_EQ(caster->applied, ZUtils::kSuccess);

    ASSERT_EQ(attributes->getAttribute(clip, 0, attribute.put()), ZUtils::kSuccess);
    ZMath::Vec4f range(0.0f);
    attribute->getVec4f(range);
    EXPECT_FLOAT_EQ(range.x, 1.0f);
    EXPECT_FLOAT_EQ(range.y, 20.0f);
    Ptr<ZShell::Attribute> view;
    ASSERT_EQ(attributes->getAttribute(symbols->intern("lightViewMat"), 0, view.put()), ZUtils::kSuccess);
    const ZMath::Matrix4f& m = *view->getMatrix4f();
    // The light's position maps to the origin and a point below it along +z.
    ZMath::Vec3<float> below(0.0f * m[0].x + -5.0f * m[1].x + 0.0f * m[2].x + m[3].x,
                             0.0f * m[0].y + -5.0f * m[1].y + 0.0f * m[2].y + m[3].y,
                             0.0f * m[0].z + -5.0f * m[1].z + 0.0f * m[2].z + m[3].z);
    EXPECT_NEAR(below.x, 0.0f, 1e-5f);
    EXPECT_NEAR(below.y, 0.0f, 1e-5f);
    EXPECT_NEAR(below.z, 10.0f, 1e-5f);
    Ptr<ZShell::Attribute> projection;
    ASSERT_EQ(attributes->getAttribute(symbols->intern("lightProjMat"), 0, projection.put()), ZUtils::kSuccess);
    EXPECT_NEAR((*projection->getMatrix4f())[0][0], 1.0f, 1e-5f) << "window (-1, -1, 1, 1) at near 1";

    const float kept[4] = {-1, -2, 3, 4};
    provider->setFrustum(0.5f, 100.0f, kept);
    ASSERT_EQ(provider->getFrustum(n, f, window), ZUtils::kSuccess);
    EXPECT_EQ(window[3], 4.0f);
    provider->clearFrustum();
    EXPECT_EQ(provider->getFrustum(n, f, window), ZUtils::kFailure);
}

// A memory database holding, in this order, a profile that a profile renderable renders
// a sub-scene with, that renderable, and the profile nothing refers to.
struct ProfileDatabase {
    ProfileDatabase()
    {
        database = ZStoreTest::openMemoryDatabase();
        database->createObject(0, "mirror-profile", ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                               sub.putVoid());
        Ptr<ZRender::ProfileRenderable> mirror;
        database->createObject(0, "mirror", ZRender::CProfileRenderable::kCLSID, ZRender::ProfileRenderable::kIID,
                               mirror.putVoid());
        if (mirror)
            mirror->setSubRender(nullptr, sub.get(), 0, 0);
        database->createObject(0, "main-profile", ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                               root.putVoid());
    }
    Ptr<ZStore::Database> database;
    Ptr<ZRender::ShaderProfile> sub, root;
};

TEST_F(LightMatrix, MatricesReachTheDeviceUnderTheRootProfileThatDeclaresThem)
{
    auto helper = ZTest::create<ZRender::RenderHelper>(ZRender::CRenderHelper::kCLSID);
    Ptr<ZRender::ShaderProfile> found;
    ASSERT_EQ(helper->findRootShaderProfile(found.put()), ZUtils::kSuccess);
    EXPECT_FALSE(found) << "no database is open";
    ProfileDatabase stored;
    ASSERT_TRUE(stored.sub && stored.root);
    ASSERT_EQ(helper->findRootShaderProfile(found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), stored.root.get()) << "the sub-scene's profile is passed over";

    ZUtils::CSymbolManager symbols;
    const uint32_t view = symbols->intern("lightViewMat"), clip = symbols->intern("camClip");
    for (const char* name : {"lightViewMat", "lightProjMat", "lightViewAdjProjMat"})
        ASSERT_EQ(found->declareUserState(symbols->intern(name), 0, ZDraw::kStateMatrix, name), ZUtils::kSuccess);
    ASSERT_EQ(found->declareUserState(clip, 0, ZDraw::kStateVec4f, "camClip"), ZUtils::kSuccess);

    auto provider = ZTest::create<ZRender::LightMatrixProvider>(ZRender::CSimpleLightMatrixProvider::kCLSID);
    auto spot = overheadSpot();
    auto caster = ZUtils::make<Caster>();
    caster->light = spot.get();
    caster->provider = provider.get();

    // Without a profile the device knows no such states and refuses them.
    {
        ZTest::LogRecorder refused;
        ASSERT_EQ(context->render(caster.get()), ZUtils::kSuccess);
        ZMath::Matrix4f unset;
        ZUtils::ErrorSuppression quiet(ZDraw::kStateInvalid);
        EXPECT_TRUE(ZUtils::failed(device->getState(view, 0, unset)));
    }

    context->setShaderProfile(found.get());
    ASSERT_EQ(context->render(caster.get()), ZUtils::kSuccess);
    EXPECT_EQ(caster->applied, ZUtils::kSuccess);
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> published;
    ASSERT_EQ(attributes->getAttribute(view, 0, published.put()), ZUtils::kSuccess);
    ZMath::Matrix4f onDevice;
    ASSERT_EQ(device->getState(view, 0, onDevice), ZUtils::kSuccess);
    EXPECT_TRUE(onDevice == *published->getMatrix4f());
    EXPECT_FALSE(onDevice == ZMath::Matrix4f::identity);
    ZMath::Vec4f range(0.0f);
    ASSERT_EQ(device->getState(clip, 0, range), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(range.x, 1.0f);
    EXPECT_FLOAT_EQ(range.y, 20.0f);

    context->setShaderProfile(nullptr);
}

// A state block taking the light's view from a provider has it computed for the light
// being drawn, not left as it was (the provider's matrices before any light).
TEST_F(LightMatrix, AStateBlockReadingTheViewGetsItFittedToTheCurrentLight)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t view = symbols->intern("lightViewMat");
    ASSERT_EQ(device->declareUserState(view, 0, ZDraw::kStateMatrix, ""), ZUtils::kSuccess);
    // The camera at the origin looks along +z, under the light's cone.
    context->setNearClip(1.0f);
    context->setFarClip(20.0f);
    const float window[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    context->setViewport(window);

    for (const ZUtils::UUID& kind :
         {ZRender::CLightMatrixProvider::kCLSID, ZRender::CSimpleLightMatrixProvider::kCLSID}) {
        SCOPED_TRACE(kind.toString().utf8());
        auto provider = ZTest::create<ZRender::LightMatrixProvider>(kind);
        Ptr<ZShell::AttributeProvider> attributes;
        ASSERT_EQ(attributes.query(provider.get()), ZUtils::kSuccess);
        auto block = ZTest::create<ZRender::StateBlock>(ZRender::CStateBlock::kCLSID);
        ASSERT_EQ(block->setAttributeProviderState(view, 0, attributes.get()), ZUtils::kSuccess);
        auto spot = overheadSpot();
        auto caster = ZUtils::make<Caster>();
        caster->light = spot.get();
        caster->block = block.get();
        ASSERT_EQ(device->setState(view, 0, ZMath::Matrix4f::identity), ZUtils::kSuccess);
        ZTest::LogRecorder log;
        ASSERT_EQ(context->render(caster.get()), ZUtils::kSuccess);
        EXPECT_EQ(caster->applied, ZUtils::kSuccess);
        EXPECT_EQ(log.count("does not have attribute"), 0u);

        ZMath::Matrix4f onDevice;
        ASSERT_EQ(device->getState(view, 0, onDevice), ZUtils::kSuccess);
        // The light 5 above the origin looks down: the origin lies 5 ahead of it.
        EXPECT_NEAR(onDevice[3].x, 0.0f, 1e-5f);
        EXPECT_NEAR(onDevice[3].y, 0.0f, 1e-5f);
        EXPECT_NEAR(onDevice[3].z - 5.0f * onDevice[1].z, 10.0f, 1e-5f) << "a point 5 below the origin";
        EXPECT_NEAR(onDevice[3].z, 5.0f, 1e-5f);
    }
}

// The four stored frustum fields, as a codec codes them.
struct StoredFrustum {
    float frontClip = 0.0f, backClip = 0.0f;
    ZMath::Vec2<float> low{0.0f, 0.0f}, high{0.0f, 0.0f};
    ZUtils::Result code(ZIO::Codec* codec)
    {
        ZUtils::Result result = codec->codeFloat("frontClip", &frontClip);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("backClip", &backClip);
        if (ZUtils::succeeded(result))
            result = codec->codeVec2f("frustum_[min]", &low);
        if (ZUtils::succeeded(result))
            result = codec->codeVec2f("frustum_[max]", &high);
        return result;
    }
};

// A cascade renderer sets the provider's frustum for every slice it draws: that is
// drawing state. The stored object is not marked modified and a save writes the fields
// it was loaded with, while the fit still uses the slice.
TEST(LightMatrixStorage, AFrustumSetToDrawIsNeitherStoredNorAModification)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<ZRender::LightMatrixProvider> provider;
    ASSERT_EQ(database->createObject(0, "cascadeLightMatrix", ZRender::CLightMatrixProvider::kCLSID,
                                     ZRender::LightMatrixProvider::kIID, provider.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(provider.get()), ZUtils::kSuccess);
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(provider.get()), ZUtils::kSuccess);

    StoredFrustum file;
    file.frontClip = 2.0f;
    file.backClip = 50.0f;
    file.low = ZMath::Vec2<float>(-1.0f, -0.5f);
    file.high = ZMath::Vec2<float>(1.0f, 0.5f);
    ASSERT_EQ(ZIOTest::rewrite(
                  ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return file.code(c); },
                  [&](ZIO::Codec* c) { return persistent->persist(c, 2); }),
              ZUtils::kSuccess);
    stored->setModified(false);

    const float slice[4] = {-0.2f, -0.2f, 0.2f, 0.2f};
    ASSERT_EQ(provider->setFrustum(0.3f, 16.001f, slice), ZUtils::kSuccess);
    EXPECT_FALSE(stored->isModified()) << "drawing a slice dirtied the database";
    float n = 0, f = 0, window[4] = {};
    ASSERT_EQ(provider->getFrustum(n, f, window), ZUtils::kSuccess);
    EXPECT_EQ(n, 0.3f) << "the fit takes the slice";
    EXPECT_EQ(window[2], 0.2f);

    StoredFrustum saved;
    ASSERT_EQ(ZIOTest::rewrite(
                  ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return persistent->persist(c, 2); },
                  [&](ZIO::Codec* c) { return saved.code(c); }),
              ZUtils::kSuccess);
    EXPECT_EQ(saved.frontClip, 2.0f);
    EXPECT_EQ(saved.backClip, 50.0f);
    EXPECT_EQ(saved.low, file.low);
    EXPECT_EQ(saved.high, file.high);

    EXPECT_EQ(provider->clearFrustum(), ZUtils::kSuccess);
    EXPECT_FALSE(stored->isModified());
}

} // namespace
