// The planet renderers' shared sequence on the null device: the simple renderer's map
// table bound in key order with the height range, the wireframe switch and the group
// colour, asset collection, scheduling one entry per phase, reading asset data with
// its messages, the device-reset listener and the render context that renders at once.
#include <gtest/gtest.h>

#include "DeviceResetListenerBase.h"
#include "PlanetImpl.h"
#include "RendererDoubles.h"
#include "SimpleRendererImpl.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/DummyRenderContext.h"
#include "task/AssetData.h"
#include "zdraw/Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using PlanetTest::MapChunkDouble;
using PlanetTest::MapHandleDouble;
using PlanetTest::MapTextureDouble;
using PlanetTest::samplerEntry;
using ZUtils::Ptr;

// Follows a chunk through the steps a planet renderer takes with it: its map handles are
// collected, its maps bound to the draw shader, its states set, and the renderer queued and drawn
// once per shader phase. The fixture supplies a null device, a SimpleRendererImpl and a shader
// double that records what is bound, begun and ended. Map doubles made by addMap() note in a
// shared list when they are asked for, so cases can check order as well as content. The tests
// outside the fixture cover reading asset data and hearing device resets. The wireframe switch
// lives in a planet manager that outlasts a case, so it is turned off after each one.
class RendererBases : public testing::Test {
protected:
    RendererBases()
    {
        // ASSERT_EQ returns from its function and cannot be used in a constructor, so a failure
        // here is recorded and the set-up carries on.
        EXPECT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        // What the planet's shader profile declares.
        device->declareUserState(HV::kGroupColourState, 0, ZDraw::kStateVec4f, "group colour");
        device->declareUserState(0x1000105, 0, ZDraw::kStateInt, "topography mode");
        device->declareUserState(ZDraw::StateWireframeMode, 0, ZDraw::kStateBool, "wireframe");
        renderer = ZTest::make<HV::SimpleRendererImpl>();
        shader = ZTest::make<PlanetTest::PhaseShaderDouble>(device.get());
    }
    // Clean-up belongs here and not at the end of a test, because a failed ASSERT_EQ leaves the
    // test's body early while the destructor still runs.
    ~RendererBases() override
    {
        Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
        manager->setWireframe(false);
    }

    // Files a made map texture of the name in the chunk.
    Ptr<MapTextureDouble> addMap(MapChunkDouble& chunk, uint32_t name)
    {
        auto texture = ZTest::make<MapTextureDouble>(device.get(), name, &asked);
        // The handle reports kSuccess from the start, so to the renderer this map is finished and
        // ready to bind.
        chunk.maps[name] = ZTest::make<MapHandleDouble>(static_cast<HV::Texture*>(texture.get()), ZUtils::kSuccess);
        return texture;
    }
    // Calls initialise() ahead of the binding every time, so a case need not do so itself. The
    // height range comes back through the two references, and they are overwritten even when no
    // map supplies a range: a caller's 7 turns into 0.
    ZUtils::Result bind(MapChunkDouble& chunk, int64_t& minimum, int64_t& maximum)
    {
        renderer->initialise();
        return renderer->bindChunkMaps(&chunk, shader->drawShader.get(), device.get(), nullptr, nullptr, minimum,
                                       maximum);
    }
    Ptr<ZDraw::Sampler> boundAt(const char* name) { return shader->drawShader->boundAt(name); }

    Ptr<ZDraw::Renderer> device;
    Ptr<HV::SimpleRendererImpl> renderer;
    Ptr<PlanetTest::PhaseShaderDouble> shader;
    // Names in the order in which the texture doubles were asked for them. The doubles are handed
    // its address, so a case with several rounds clears this list between them.
    std::vector<uint32_t> asked;
};

TEST_F(RendererBases, TheSimpleRendererBindsHeightNormalAndColourMapsInThatOrderWithTheHeightRange)
{
    auto chunk = ZTest::make<MapChunkDouble>(ChunkKey{3, 0, 0, 0});
    // The maps are filed in the reverse of the expected order, colour first and height last, so
    // the order seen below cannot be that of filing.
    auto colour = addMap(*chunk, HV::kColourMapKey);
    auto normal = addMap(*chunk, HV::kNormalMapKey);
    auto height = addMap(*chunk, HV::kHeightMapKey);
    height->range = std::pair<int64_t, int64_t>{-5000, 12000};
    // Neither variable starts at its expected value, so the binding has to write both ends of the
    // range.
    int64_t minimum = 1, maximum = 1;
    ASSERT_EQ(bind(*chunk, minimum, maximum), ZUtils::kSuccess);
    EXPECT_EQ(asked, (std::vector<uint32_t>{HV::kHeightMapKey, HV::kNormalMapKey, HV::kColourMapKey}));
    // The order is checked on both sides: the list above holds what the textures were asked for,
    // this one the shader entries that were set.
    EXPECT_EQ(shader->drawShader->bound,
              (std::vector<uint32_t>{samplerEntry("heightmap"), samplerEntry("normalmap"), samplerEntry("colormap")}));
    // The right order alone would not show that each entry got its own map, so each sampler is
    // compared with that of its texture.
    EXPECT_EQ(boundAt("heightmap").get(), height->sampler.get());
    EXPECT_EQ(boundAt("normalmap").get(), normal->sampler.get());
    EXPECT_EQ(boundAt("colormap").get(), colour->sampler.get());
    EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(int64_t(-5000), int64_t(12000)));
}

TEST_F(RendererBases, MapsAChunkLacksAreSkippedAndTheHeightRangeStaysZeroWithoutOne)
{
    struct Case {
        const char* name;
        bool height, rangeRecorded, normal;
        std::vector<uint32_t> bound;
    };
    // The first row has no height map at all; the second has all three maps, but its height map
    // records no range.
    for (const Case& c : {Case{"only a colour map", false, false, false, {HV::kColourMapKey}},
                          Case{"a height map without a recorded range",
                               true,
                               false,
                               true,
                               {HV::kHeightMapKey, HV::kNormalMapKey, HV::kColourMapKey}}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would still hold the first row's names in the second
        // round.
        asked.clear();
        auto chunk = ZTest::make<MapChunkDouble>(ChunkKey{0, 0, 0, 0});
        addMap(*chunk, HV::kColourMapKey);
        if (c.normal)
            addMap(*chunk, HV::kNormalMapKey);
        if (c.height)
            addMap(*chunk, HV::kHeightMapKey);
        int64_t minimum = 7, maximum = 7;
        // A chunk that lacks maps is normal and not an error, so the binding succeeds in both
        // rows.
        ASSERT_EQ(bind(*chunk, minimum, maximum), ZUtils::kSuccess);
        EXPECT_EQ(asked, c.bound);
        // A height map without a range gives 0 and 0, just as a missing one does, so from the
        // range alone a caller cannot tell the two apart.
        EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(int64_t(0), int64_t(0)));
    }
}

TEST_F(RendererBases, AMapNotYetMadeIsSkippedWithItsMessage)
{
    ZTest::LogRecorder log;
    auto chunk = ZTest::make<MapChunkDouble>(ChunkKey{0, 0, 0, 0});
    addMap(*chunk, HV::kColourMapKey);
    // The chunk does have an entry for the height map, unlike in the case before, but its handle
    // holds no data yet.
    chunk->maps[HV::kHeightMapKey] = ZTest::make<MapHandleDouble>(nullptr, HV::kTaskNotReady);
    int64_t minimum = 0, maximum = 0;
    ASSERT_EQ(bind(*chunk, minimum, maximum), ZUtils::kSuccess);
    // Height comes before colour in the binding order, so finding the colour map bound shows that
    // a map that is not ready does not end the loop.
    EXPECT_EQ(asked, (std::vector<uint32_t>{HV::kColourMapKey}));
    EXPECT_EQ(log.count("Handle not ready"), 1u);
}

TEST(AssetData, EachReasonTheDataCannotBeHadIsLoggedAndAnswered)
{
    auto texture = ZTest::make<MapTextureDouble>(nullptr, 0, nullptr);
    auto notATexture = ZTest::make<MapChunkDouble>(ChunkKey{});
    // Status is what the handle reports and result is what getAssetData() answers; the two need
    // not agree. A task that is not ready and a success without data both turn into kFailure,
    // while a failed handle's own code is passed on unchanged.
    struct Case {
        const char* message;
        ZUtils::Unknown* data;
        ZUtils::Result status, result;
    };
    // A particular code, so that the second row can show that the handle's own failure reaches the
    // caller.
    const ZUtils::Result failed = ZUtils::resultCode(0x80000123);
    for (const Case& c :
         {Case{"Handle not ready", nullptr, HV::kTaskNotReady, ZUtils::kFailure},
          Case{"Handle failed", nullptr, failed, failed},
          Case{"Handle had no data", nullptr, ZUtils::kSuccess, ZUtils::kFailure},
          Case{"Data does not support desired interface", static_cast<HV::ChunkRuntime*>(notATexture.get()),
               ZUtils::kSuccess, ZUtils::kFailure},
          Case{nullptr, static_cast<HV::Texture*>(texture.get()), ZUtils::kSuccess, ZUtils::kSuccess}}) {
        SCOPED_TRACE(c.message ? c.message : "made");
        ZTest::LogRecorder log;
        auto handle = ZTest::make<MapHandleDouble>(c.data, c.status);
        Ptr<HV::Texture> out;
        EXPECT_EQ(HV::getAssetData(handle.get(), out.put()), c.result);
        if (c.message) {
            EXPECT_EQ(log.count(c.message), 1u);
            EXPECT_EQ(out.get(), nullptr);
        } else {
            // On success the caller gets the object that the handle holds, not another one.
            EXPECT_EQ(out.get(), static_cast<HV::Texture*>(texture.get()));
        }
    }
}

TEST_F(RendererBases, ChunkStatesCarryTheWireframeSwitchAndTheGroupColour)
{
    Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    struct Case {
        uint32_t group;
        bool wireframe;
        ZDraw::Vec4f colour;
    };
    // One shader serves all three rounds, with the switch going on, off and on again. The off in
    // the second round must therefore overwrite the on left by the first, so the state has to be
    // set in both positions.
    for (const Case& c : {Case{9, true, {0.8f, 0.4f, 1.0f, 1.0f}}, Case{0, false, {1.0f, 0.0f, 0.0f, 1.0f}},
                          Case{7, true, {0.4f, 0.4f, 0.4f, 1.0f}}}) {
        SCOPED_TRACE(c.group);
        manager->setWireframe(c.wireframe);
        // The first number of the key is the group, and it picks the colour: group 0 gives red,
        // group 7 grey. The other numbers stay the same in all rounds.
        auto chunk = ZTest::make<MapChunkDouble>(ChunkKey{c.group, 2, 1, 3});
        ASSERT_EQ(renderer->applyChunkStates(chunk.get(), shader->drawShader.get(), device.get(), nullptr),
                  ZUtils::kSuccess);
        // Starts as the opposite of what is expected, so a read that wrote nothing would fail.
        bool wireframe = !c.wireframe;
        ASSERT_EQ(shader->drawShader->getState(ZDraw::StateWireframeMode, 0, wireframe), ZUtils::kSuccess);
        EXPECT_EQ(wireframe, c.wireframe);
        ZDraw::Vec4f colour;
        ASSERT_EQ(shader->drawShader->getState(HV::kGroupColourState, 0, colour), ZUtils::kSuccess);
        EXPECT_EQ(colour, c.colour);
    }
}

TEST_F(RendererBases, ADeviceThatKeepsNoWireframeStateGetsShadersWithoutIt)
{
    // Only the device passed to applyChunkStates() lacks the wireframe state. The shader double
    // was made on the fixture's device, which declares it, so the decision has to follow the
    // device being drawn to.
    Ptr<ZDraw::Renderer> bare;
    ASSERT_EQ(ZDraw::createNullRenderer(bare.put()), ZUtils::kSuccess);
    bare->declareUserState(HV::kGroupColourState, 0, ZDraw::kStateVec4f, "group colour");
    auto chunk = ZTest::make<MapChunkDouble>(ChunkKey{1, 0, 0, 0});
    ASSERT_EQ(renderer->applyChunkStates(chunk.get(), shader->drawShader.get(), bare.get(), nullptr), ZUtils::kSuccess);
    bool wireframe = false;
    EXPECT_TRUE(ZUtils::failed(shader->drawShader->getState(ZDraw::StateWireframeMode, 0, wireframe)))
        << "a shader carrying the state could not draw there";
    ZDraw::Vec4f colour;
    // Leaving out the wireframe state does not cut the work short: the group colour, green for
    // group 1, still reaches the shader.
    ASSERT_EQ(shader->drawShader->getState(HV::kGroupColourState, 0, colour), ZUtils::kSuccess);
    EXPECT_EQ(colour, (ZDraw::Vec4f{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(RendererBases, AssetCollectionHandsOverTheMapsTheChunkHasInKeyOrder)
{
    auto chunk = ZTest::make<MapChunkDouble>(ChunkKey{0, 0, 0, 0});
    // Filed in a different order from the one expected, so key order has to come from the
    // collecting.
    for (uint32_t name : {HV::kColourMapKey, HV::kHeightMapKey, HV::kNormalMapKey})
        addMap(*chunk, name);
    ZUtils::CUnknownCollector collected;
    ASSERT_EQ(renderer->collectAttributes(chunk.get(), collected.get()), ZUtils::kSuccess);
    std::vector<ZUtils::Unknown*> expected;
    // The handles themselves are expected here, not the textures behind them, so collecting works
    // on maps whether or not they are ready.
    for (uint32_t name : {HV::kHeightMapKey, HV::kNormalMapKey, HV::kColourMapKey})
        expected.push_back(chunk->maps[name].get());
    std::vector<ZUtils::Unknown*> got(3, nullptr);
    uint32_t fetched = 0;
    collected->next(3, got.data(), &fetched);
    EXPECT_EQ(fetched, 3u);
    EXPECT_EQ(got, expected);
    // next() fills plain pointers, each with a reference that now belongs to the receiver, so they
    // are released by hand. Slots that were not filled stay null and are passed over.
    for (ZUtils::Unknown* item : got)
        if (item)
            item->release();

    auto bare = ZTest::make<MapChunkDouble>(ChunkKey{0, 0, 0, 0});
    ZUtils::CUnknownCollector none;
    // A chunk without maps still gives kSuccess, with nothing in the collector.
    EXPECT_EQ(renderer->collectAttributes(bare.get(), none.get()), ZUtils::kSuccess);
    EXPECT_EQ(none->remaining(), 0u);
}

TEST_F(RendererBases, TheRendererIsQueuedOncePerPhaseOfItsShaderAndDrawsInEach)
{
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    renderer->setPlanet(planet.get());
    // A second planet is offered after the first, to see which of them the renderer draws with.
    auto other = ZUtils::make<HV::PlanetImpl>(nullptr);
    renderer->setPlanet(other.get());
    renderer->setSource(shader.get());
    Ptr<ZRender::Shader> source;
    renderer->getSource(source.put());
    EXPECT_EQ(source.get(), static_cast<ZRender::Shader*>(shader.get()));

    ZRender::CRenderContext context;
    context->setRenderer(device.get());
    // The phases are neither consecutive nor start at zero, so the shader must be given these very
    // numbers and not a running count.
    shader->phases = {2, 5};
    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    EXPECT_EQ(shader->begun, (std::vector<uint32_t>{2, 5}));
    EXPECT_EQ(shader->ended, (std::vector<uint32_t>{2, 5}));
    int32_t mode = -1;
    // Set on the first planet alone. The value travels to the device while drawing, so the context
    // renders once more before the state is read.
    planet->setTopographyMode(1);
    shader->begun.clear();
    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(0x1000105, 0, mode), ZUtils::kSuccess);
    EXPECT_EQ(mode, 1) << "the first planet given stays";

    shader->phases.clear();
    // With no phases there is nothing to queue, and the caller is told so by kFalse.
    EXPECT_EQ(renderer->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse);
}

// Counts the resets it hears into a count that outlives it.
class ResetListenerDouble final : public ZUtils::Implement<HV::DeviceResetListenerBase> {
public:
    explicit ResetListenerDouble(int& resets) : mResets(resets) {}
    ZUtils::Result deviceReset() override
    {
        ++mResets;
        return ZUtils::kSuccess;
    }

private:
    int& mResets;
};

TEST(DeviceResetListener, HearsTheDeviceResetMessageOnlyWhileItLives)
{
    ZMessage::CMessageManager messages;
    ASSERT_TRUE(messages);
    // Every message carries the renderer's interface identifier, so the type number is the only
    // thing that differs between the calls below.
    auto send = [&](uint32_t type) {
        ZMessage::CMessage message;
        message->setType(type);
        message->setInterfaceId(ZDraw::Renderer::kIID);
        messages->send(nullptr, nullptr, message.get());
    };
    // Objects of earlier cases of the run (the process's singletons) may listen too.
    const bool othersListen = messages->hasSubscribers(nullptr, 7, ZDraw::Renderer::kIID);
    int resets = 0;
    auto listener = ZTest::make<ResetListenerDouble>(resets);
    send(7);
    // A different type under the same interface must leave the count alone: after 7 and then 6 it
    // is 1, not 2.
    send(6);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(messages->hasSubscribers(nullptr, 7, ZDraw::Renderer::kIID));
    // Dropping this pointer has to destroy the listener and end its subscription. If the message
    // manager kept it alive, the next message would raise the count to 2.
    listener = nullptr;
    send(7);
    EXPECT_EQ(resets, 1) << "the listener heard a reset after it went";
    // With another listener about, hasSubscribers() stays true after this one has gone, so the
    // check only means something when there was none at the start.
    if (!othersListen) {
        EXPECT_FALSE(messages->hasSubscribers(nullptr, 7, ZDraw::Renderer::kIID));
    }
}

TEST_F(RendererBases, TheDummyContextRendersAtOnceOnlyWhenToldTo)
{
    auto context = ZUtils::make<HV::DummyRenderContext>(device.get());
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    renderer->setPlanet(planet.get());
    renderer->setSource(shader.get());
    // The 3 is the phase to draw. Until the context is told to render at once, the call leaves the
    // shader untouched.
    context->queueRenderable(renderer.get(), 3, 0, nullptr, 0, 0);
    EXPECT_TRUE(shader->begun.empty());
    context->setRenderImmediately(true);
    context->queueRenderable(renderer.get(), 3, 0, nullptr, 0, 0);
    // Phase 3 appears once although it was queued twice, so the entry queued before the switch was
    // not kept and drawn later.
    EXPECT_EQ(shader->begun, (std::vector<uint32_t>{3}));
    Ptr<ZDraw::Renderer> held;
    EXPECT_EQ(context->getRenderer(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), device.get());

    auto bare = ZUtils::make<HV::DummyRenderContext>(nullptr);
    // The pointer still holds the device from above, and the call replaces it with null while
    // answering kSuccess. A caller therefore has to look at the pointer as well as the result.
    EXPECT_EQ(bare->getRenderer(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), nullptr);
    // The device is given when the context is made and cannot be changed afterwards, not even when
    // none was given.
    EXPECT_EQ(bare->setRenderer(device.get()), ZUtils::kNotImplemented);
}

} // namespace
