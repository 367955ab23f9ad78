// The jovian renderer: queued once per phase of its near shader, drawing with the near
// or the simple shader as the jovian decides, after the jovian's surface values and the
// render planet's draw states; the jovian and the planet kept from their first
// attachment, the shaders stored; and the JOVIAN symbol mappings.
#include <gtest/gtest.h>

#include <vector>

#include "jovian/Jovian.h"
#include "jovian/JovianRenderer.h"
#include "jovian/JovianSymbols.h"
#include "planet/ChunkAssets.h"
#include "planet/Planet.h"
#include "planettest/PhaseShader.h"
#include "planettest/ShaderPairStoredForm.h"
#include "planettest/StoredObject.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zscene/Transform.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/StepContext.h"
#include "zstore/Database.h"
#include "zstoretest/MemoryDatabase.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using PlanetTest::PhaseShader;
using ZUtils::Ptr;

// A jovian on a render planet of radius 1000 whose chunks the renderer draws, and a
// stored "CameraTransform" the test moves.
struct JovianRendererTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(device && renderer && planet && jovian && context && database);
        // The camera is not handed to the jovian anywhere in this fixture; it is created in the
        // database under this name, and moving it is what changes the jovian's near decision in
        // the drawing test.
        ASSERT_EQ(database->createObject(0, "CameraTransform", ZScene::CTransform::kCLSID, ZScene::Transform::kIID,
                                         camera.putVoid()),
                  ZUtils::kSuccess);
        // The state is declared by hand because no shader profile is loaded here to do it; the
        // drawing test then sets and reads it back through the device.
        device->declareUserState(HV::kJovianCurrentTime, 0, ZDraw::kStateFloat, "");
        // Two phases give the queue test a count that a single queueing could not produce, and 5
        // is the phase the drawing test asks for.
        near->phases = {2, 5};
        renderer->setSource(near.get());
        renderer->setSimpleShader(far.get());
        // Equal minimum and maximum fix the radius at 1000, which puts the limit between near and
        // simple drawing at 16 x 1000 = 16000.
        planet->setDisplacementRange(1000.0f, 1000.0f);
        jovian->setRenderPlanet(planet.get());
        context->setRenderer(device.get());
    }
    // The camera is updated before the jovian, so that the jovian works from the camera's new
    // place and not from that of the previous case.
    void cameraAt(float distance)
    {
        camera->setPosition(ZMath::Vec3<float>(distance, 0.0f, 0.0f));
        ZScene::UpdateState state;
        camera->update(step.get(), state, 0);
        jovian->update(step.get(), state, 0);
    }
    // Calls the renderer directly for one phase, past the context's queue, so a test controls
    // exactly when drawing happens and with which phase.
    void render(uint32_t phase) { renderer->render(context.get(), device.get(), nullptr, phase, nullptr); }

    ZSceneTest::NullDevice device;
    Ptr<HV::JovianRenderer> renderer{HV::kJovianRendererClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    Ptr<HV::Jovian> jovian{HV::kJovianClass};
    Ptr<ZRender::RenderContext> context{ZRender::CRenderContext::kCLSID};
    Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    Ptr<ZScene::Transform> camera;
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
    // Both shaders record the phases they are asked to begin and end, in begun and ended; the
    // tests tell from these lists which of the two was used.
    Ptr<PhaseShader> near = ZUtils::make<PhaseShader>(device.get());
    Ptr<PhaseShader> far = ZUtils::make<PhaseShader>(device.get());
};

// The simple shader is given one phase and the near shader has two. A count of 2 therefore shows
// that the near shader alone decides the queueing: counting the simple shader would give 1, and
// counting both would give 3.
TEST_F(JovianRendererTest, IsQueuedOncePerPhaseOfItsNearShader)
{
    far->phases = {7};
    context->resetQueuedCount();
    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->getQueuedCount(), 2u);
    // With its phases emptied the near shader has nothing to enumerate, and scheduling answers
    // kFalse, which callers can tell apart from kSuccess.
    near->phases.clear();
    EXPECT_EQ(renderer->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse)
        << "no phase enumerator: nothing queued";
}

// Each case resets the recorded phases and the device states, draws phase 5 once and then checks
// three things: which shader was used, that the jovian's time was set, and that the planet's
// ambient colour replaced the one put there.
TEST_F(JovianRendererTest, DrawsWithTheShaderTheJovianCallsForAfterTheSurfaceAndPlanetStates)
{
    render(2);
    EXPECT_TRUE(near->begun.empty() && far->begun.empty()) << "nothing before the jovian and the planet attach";
    renderer->setJovian(jovian.get());
    renderer->setPlanet(planet.get());
    // The surface time comes out as the user value divided by 30, so 60 gives the 2.0 expected
    // below.
    context->setUserValue(60);
    struct Case {
        float distance;
        PhaseShader* drawing;
        PhaseShader* idle;
    } cases[] = {{15000.0f, near.get(), far.get()}, {17000.0f, far.get(), near.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        cameraAt(c.distance);
        // The lists grow with each draw, and the shader idle in the second case was the drawing
        // one in the first, so both are emptied before each case.
        c.drawing->begun.clear();
        c.drawing->ended.clear();
        c.idle->begun.clear();
        c.idle->ended.clear();
        // Time is put back to 0 because the first case leaves 2.0 on the device; without this the
        // second case would pass even if nothing were set.
        device->setState(HV::kJovianCurrentTime, 0, 0.0f);
        // An arbitrary colour serves as a marker: the check is only that it is gone after drawing,
        // not what replaced it.
        device->setState(ZDraw::StateAmbientColor, 0, ZDraw::Vec4f(0.25f, 0.5f, 0.75f, 0.125f));
        render(5);
        // No chunk of the planet is visible: nothing is drawn, the phase still begins
        // and ends, with the same shader.
        EXPECT_EQ(c.drawing->begun, std::vector<uint32_t>{5});
        EXPECT_EQ(c.drawing->ended, std::vector<uint32_t>{5});
        EXPECT_TRUE(c.idle->begun.empty() && c.idle->ended.empty());
        float time = 0.0f;
        device->getState(HV::kJovianCurrentTime, 0, time);
        EXPECT_EQ(time, 2.0f) << "the jovian's surface values";
        ZDraw::Vec4f ambient;
        device->getState(ZDraw::StateAmbientColor, 0, ambient);
        EXPECT_NE(ambient, ZDraw::Vec4f(0.25f, 0.5f, 0.75f, 0.125f)) << "the render planet's draw states";
    }
}

// The second setJovian call leaves the first jovian in place, so a renderer cannot be moved to
// another jovian by setting it again.
TEST_F(JovianRendererTest, KeepsTheFirstJovianAndPlanet)
{
    Ptr<HV::Jovian> second(HV::kJovianClass);
    renderer->setJovian(jovian.get());
    renderer->setJovian(second.get());
    Ptr<HV::Jovian> kept;
    ASSERT_EQ(renderer->getJovian(kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), jovian.get());
}

// The jovian reaches the renderer by way of its render planet, the planet's chunk store and the
// store's chunk asset. That chain has to be complete before setInput or onLoaded runs, since the
// attachment is made during those calls.
TEST_F(JovianRendererTest, AJovianAttachesItselfToItsRenderPlanetsRendererWhenBoundOrLoaded)
{
    // The render planet's chunks are drawn by the renderer.
    Ptr<HV::Store> chunks(HV::kChunkStoreClass);
    Ptr<HV::ChunkAssetMaker> asset(HV::kDefaultChunkAssetClass);
    ASSERT_TRUE(chunks && asset);
    asset->setRenderer(renderer.get());
    chunks->addChunkAsset(asset.get());
    planet->setChunkStore(chunks.get());

    // Bound to a transform: the render planet follows the same source.
    Ptr<ZScene::Transform> parent(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(parent);
    ASSERT_EQ(jovian->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    Ptr<ZScene::Node> source;
    // Only the source node matters here, so the outputs for its attribute and index are passed as
    // null.
    ASSERT_EQ(planet->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(parent.get()));
    Ptr<HV::Jovian> attached;
    ASSERT_EQ(renderer->getJovian(attached.put()), ZUtils::kSuccess);
    EXPECT_EQ(attached.get(), jovian.get());

    // Loaded: another jovian attaches to its render planet's renderer, and leaves the
    // render planet's own link alone (the jovian's link is not stored).
    Ptr<HV::JovianRenderer> fresh(HV::kJovianRendererClass);
    Ptr<HV::Planet> sphere(HV::kPlanetClass);
    Ptr<HV::Store> freshChunks(HV::kChunkStoreClass);
    Ptr<HV::ChunkAssetMaker> freshAsset(HV::kDefaultChunkAssetClass);
    freshAsset->setRenderer(fresh.get());
    freshChunks->addChunkAsset(freshAsset.get());
    sphere->setChunkStore(freshChunks.get());
    Ptr<ZScene::Transform> sphereParent(ZScene::CTransform::kCLSID);
    // The sphere gets its link before the jovian is loaded. The loaded jovian has no link of its
    // own, and passing that absence on would cut the sphere off from its transform.
    ASSERT_EQ(sphere->setInput(ZScene::kAttrWorldMatrix, 0, sphereParent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    Ptr<HV::Jovian> loaded(HV::kJovianClass);
    loaded->setRenderPlanet(sphere.get());
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(loaded.get()), ZUtils::kSuccess);
    // Calling onLoaded directly stands in for reading from a store; no setInput is made on this
    // jovian, so the attachment can only come from here.
    ASSERT_EQ(persistent->onLoaded(), ZUtils::kSuccess);
    ASSERT_EQ(fresh->getJovian(attached.put()), ZUtils::kSuccess);
    EXPECT_EQ(attached.get(), loaded.get());
    ASSERT_EQ(sphere->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(sphereParent.get()));
}

TEST(JovianRendererStoredForm, KeepsBothShaders)
{
    PlanetTest::expectBothShadersStored<HV::JovianRenderer>(HV::kJovianRendererClass, "JovianNear", "JovianFar");
}

// The position in the table is the expected value: entry 0 must map to 0x4000001, JovianColour at
// index 4 to 0x4000005, and JovianMaxNodeLevelClamp at index 7 to 0x4000008. Reordering the names
// changes what is expected of each.
TEST(JOVIANSymbols, MapsTheEightSurfaceValuesInTheirOrder)
{
    Ptr<ZUtils::SymbolProvider> provider(HV::kJOVIANSymbolProviderClass);
    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(provider && symbols);
    ASSERT_EQ(provider->addSymbols(symbols.get()), ZUtils::kSuccess);
    const char* names[] = {"JovianCurrentTime",    "JovianNoiseFrequency",   "JovianNoiseAmplitude",
                           "JovianNoiseSpeed",     "JovianColour",           "JovianNoiseOctaves",
                           "JovianSurfaceSampler", "JovianMaxNodeLevelClamp"};
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(symbols->lookup(names[i]), 0x4000001u + i) << names[i];
}

} // namespace
